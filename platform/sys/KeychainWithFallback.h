#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "sys/LockableKeychainStore.h"

namespace sys {

// A store that may refuse writes (a Secret Service whose keyring has no default collection, or
// whose prompt was dismissed) or be locked, backed by one that keeps what it refuses. An item the
// first refuses goes to the second, saying so in the log once (never the item); reads look in
// the second, then the first; a removal removes from both. An item read from the second moves
// back to the first once the first stores again: tried at most once until the first has stored
// something, so a keyring that still refuses is not asked (nor prompts) at every read.
//
// A locked first is not asked for items (each call would put up its unlock prompt). The user is
// asked once to unlock it, in the background, and may answer whenever; meanwhile writes wait in
// memory (this process reads them; nothing goes to the second) and reads find them, else what
// the second holds. Once it is unlocked, what waits is stored in the first and
// kKeychainUnlockedNotification is posted on the main run loop. If the user dismisses the
// prompt, what waits goes to the second, saying so in the log once, and so does every write while
// the first stays locked. A first that gives no answer (to whether it is locked, to a lookup, or to
// an add, which is no refusal) is waited for in the same way, without the announcement, but only
// stand-ins wait in memory: other writes go to the second (the run may end before it answers) and
// move back as refused ones do. The caller's thread does not ask it again until it has answered on
// a thread of its own, where what waits is stored (and a lookup that went unanswered asked again);
// while it still gives none, it is asked there again, less and less often, and never while holding
// the lock the caller's calls take. One that gives no answer to the unlock itself (a hung keyring,
// once the bus gives up) sends what waits to the second, as a dismissal does but without saying
// so, and is asked again only in that way.
//
// A stand-in (addStandIn) written while the first cannot be read (locked, its unlock pending or
// dismissed, or giving no answer) yields to the item the first holds: once the first answers and
// holds one, the stand-in is dropped from memory, and in the second, where it is kept as an item of
// its own so that a later process still knows it for one, it becomes a copy of the first's item.
// Until the first answers, it stays. It replaces what the read before it found, except the first's
// item when that read was blind. An item written as a stand-in (the device id) keeps that copy in
// the second once the first holds it, also when it moved there from the second: a later process
// without the first reads the same.
//
// Made with make_shared: the answer to the unlock comes on another thread, maybe after the store
// is gone.
class KeychainWithFallback : public KeychainStore, public std::enable_shared_from_this<KeychainWithFallback> {
public:
    KeychainWithFallback(std::unique_ptr<LockableKeychainStore> first, std::unique_ptr<KeychainStore> fallback);

    KeychainStatus add(const KeychainQuery& query, const std::string& data) override;
    KeychainStatus remove(const KeychainQuery& query) override;
    std::optional<std::string> copyData(const KeychainQuery& query) override;
    KeychainStatus addStandIn(const KeychainQuery& query, const std::string& data) override;
    // The first gave no answer to whether it is there: it is waited for from the start.
    void firstGaveNoAnswer();

private:
    enum class FirstState { Open, Unlocking, Dismissed };

    // A write made while the first is locked: a removal of what the first holds, then maybe an item.
    struct Waiting {
        KeychainQuery query;
        bool removes = false;
        std::optional<std::string> data;
        bool standsIn = false;  // the whole write yields to an item the first holds
        bool operator==(const Waiting&) const = default;
    };

    // Where the first stands now; asks the user to unlock it when it is newly found locked or gives
    // no answer.
    FirstState firstState();
    // Writes wait in memory until the first answers the unlock; `locked` announces the answer, and
    // `unanswered` is a lookup that must be answered before the caller's thread asks again.
    void waitForFirst(bool locked, std::optional<KeychainQuery> unanswered = std::nullopt);
    // Asks the first to be waited for once `after` has passed: retryAfter_ grows while it gives no answer.
    void askFirst(std::chrono::seconds after);
    // Asks the first again, later than last time, as it still gives no answer.
    void askAgain();
    Waiting& waitingFor(const KeychainQuery& query);
    std::optional<std::string> readItem(const KeychainQuery& query);
    KeychainStatus addItem(const KeychainQuery& query, const std::string& data, bool standsIn);
    // `fromFirst` false leaves the item an open first holds.
    KeychainStatus removeItem(const KeychainQuery& query, bool fromFirst);
    // None when the first gave no answer: it is waited for from then on.
    std::optional<KeychainStatus> addToFirst(const KeychainQuery& query, const std::string& data,
                                             bool standsIn);
    // What the first's `status` for an add leaves: an item it refuses goes to the second.
    KeychainStatus firstAdded(const KeychainQuery& query, const std::string& data, bool standsIn,
                              KeychainStatus status);
    KeychainStatus addToFallback(const KeychainQuery& query, const std::string& data, bool standsIn);
    // Adds the second's item of `query` (or its stand-in) to the first; whether the first took it.
    bool moveToFirst(const KeychainQuery& query, const std::string& data);
    // The second's stand-in for `query`, made a copy of the first's item when it holds one; the item
    // found.
    std::optional<std::string> settleStandIn(const KeychainQuery& query);
    // On the first's thread, as every call below.
    void unlockAnswered(std::optional<bool> unlocked);
    // Stores what waits in the open first, without the lock; false when the first gave no answer.
    bool settleWaiting();
    // Puts what waits to be stored in the second, stand-ins only when `standIns`.
    void keepWaitingInFallback(bool standIns);
    // What the first said to a write that waited (Success when it had nothing to store); none when
    // it gave no answer to a stand-in's lookup.
    std::optional<KeychainStatus> applyWaiting(const Waiting& item);

    std::mutex mutex_;  // the unlock's answer comes on a thread of its own
    std::unique_ptr<LockableKeychainStore> first_;
    std::unique_ptr<KeychainStore> fallback_;
    FirstState firstState_ = FirstState::Open;
    std::map<std::pair<std::string, std::string>, Waiting> waiting_;
    std::optional<KeychainQuery> unansweredLookup_;
    std::chrono::seconds retryAfter_{0};
    std::set<std::pair<std::string, std::string>> blindReads_;  // last read while the first was not open
    std::set<std::pair<std::string, std::string>> standIns_;    // written as stand-ins by this process
    bool toldRefused_ = false;
    bool toldDismissed_ = false;
    bool firstRefuses_ = false;
    bool firstSilent_ = false;      // it gave no answer to the unlock: the caller's thread does not ask it
    bool firstUnanswered_ = false;  // waited for as it gives no answer, not as it is locked
    bool announce_ = false;         // the first was found locked
};

}  // namespace sys
