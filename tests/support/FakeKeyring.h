#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "sys/LockableKeychainStore.h"

namespace ravo::test {

// How a fake keyring stands, and what it holds; the test changes it as the user would. It
// outlives the stores made on it, as a keyring outlives the processes that use it.
struct KeyringState {
    bool refuses = true;
    bool locked = false;
    std::map<std::string, std::string> items;
    sys::LockableKeychainStore::UnlockAnswer unlockAnswer;  // the unlock the user has not answered yet
    std::chrono::seconds unlockAfter{0};                    // how long that unlock was to wait before asking
    int unlockRequests = 0;
    int callsWhileLocked = 0;  // each would put up the unlock prompt
    bool silent = false;       // answers nothing (a hung keyring)
    bool lookupsFail = false;  // answers no lookup, nor so an add
    int unansweredCalls = 0;   // on the test's thread: each held it as long as a keyring is waited for
    std::thread::id testThread = std::this_thread::get_id();

    // Answers the unlock the app asked for last on a thread of its own, as a keyring does.
    // None: it gives no answer to it (the bus's wait ran out).
    void answerUnlock(std::optional<bool> unlocked);
};

// A keyring in memory whose writes can be refused, as one without a default collection does,
// which can be locked, and which can give no answer.
class FakeKeyring : public sys::LockableKeychainStore {
public:
    explicit FakeKeyring(KeyringState& state) : state_(state) {}
    std::optional<sys::KeychainStatus> tryAdd(const sys::KeychainQuery& query,
                                              const std::string& data) override;
    sys::KeychainStatus remove(const sys::KeychainQuery& query) override;
    Lookup lookup(const sys::KeychainQuery& query) override;
    LockState lockState() override;
    void requestUnlock(std::chrono::seconds after, UnlockAnswer done) override;

private:
    static std::string key(const sys::KeychainQuery& query) { return query.service + "\n" + query.account; }
    // Counts a call that gets no answer when `noAnswer`; returns `noAnswer`.
    bool unanswered(bool noAnswer);
    KeyringState& state_;
};

}  // namespace ravo::test
