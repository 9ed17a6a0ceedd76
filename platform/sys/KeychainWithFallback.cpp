#include "sys/KeychainWithFallback.h"

#include <algorithm>
#include <iterator>

#include "sys/Log.h"
#include "sys/NotificationCenter.h"
#include "sys/RunLoop.h"

namespace sys {

namespace {

// A first that still gives no answer is asked again less and less often: a keyring that asks the
// user to allow each item puts its prompt up at each lookup.
constexpr std::chrono::seconds kFirstRetry{5};
constexpr std::chrono::seconds kLongestRetry{300};

void tellOnce(bool& told, const char* line) {
    if (told) return;
    told = true;
    Log::system(line);
}

}  // namespace

KeychainWithFallback::KeychainWithFallback(std::unique_ptr<LockableKeychainStore> first,
                                           std::unique_ptr<KeychainStore> fallback)
    : first_(std::move(first)), fallback_(std::move(fallback)) {}

KeychainStatus KeychainWithFallback::add(const KeychainQuery& query, const std::string& data) {
    std::lock_guard lock(mutex_);
    return addItem(query, data, false);
}

KeychainStatus KeychainWithFallback::addStandIn(const KeychainQuery& query, const std::string& data) {
    std::lock_guard lock(mutex_);
    standIns_.insert({query.service, query.account});
    // A blind read found nothing of the first: should it have opened since, its item stays (a
    // stand-in that waits for it yields to its item, whatever the waiting write removes).
    removeItem(query, !blindReads_.contains({query.service, query.account}));
    return addItem(query, data, true);
}

void KeychainWithFallback::firstGaveNoAnswer() {
    std::lock_guard lock(mutex_);
    waitForFirst(false);
}

KeychainStatus KeychainWithFallback::addItem(const KeychainQuery& query, const std::string& data,
                                             bool standsIn) {
    // One item in one place: an item kept by the fallback stays the item.
    if (fallback_->copyData(query) || fallback_->copyData(standInQuery(query)))
        return KeychainStatus::DuplicateItem;
    switch (firstState()) {
        case FirstState::Open:
            if (const auto status = addToFirst(query, data, standsIn)) return *status;
            break;  // no answer: waited for from now on
        case FirstState::Dismissed:
            return addToFallback(query, data, standsIn);
        case FirstState::Unlocking:
            break;
    }
    if (const auto waiting = waiting_.find({query.service, query.account});
        waiting != waiting_.end() && waiting->second.data)
        return KeychainStatus::DuplicateItem;
    // One that gives no answer may not answer before the run ends: only a stand-in, which must not
    // replace what it holds, waits in memory.
    if (firstUnanswered_ && !standsIn) return addToFallback(query, data, false);
    Waiting& waiting = waitingFor(query);
    waiting.data = data;
    waiting.standsIn = standsIn;
    return KeychainStatus::Success;
}

KeychainStatus KeychainWithFallback::remove(const KeychainQuery& query) {
    std::lock_guard lock(mutex_);
    return removeItem(query, true);
}

KeychainStatus KeychainWithFallback::removeItem(const KeychainQuery& query, bool fromFirst) {
    KeychainStatus fallback = fallback_->remove(query);
    if (fallback_->remove(standInQuery(query)) == KeychainStatus::Success) fallback = KeychainStatus::Success;
    switch (firstState()) {
        case FirstState::Open:
            if (!fromFirst) return fallback;
            break;
        case FirstState::Dismissed:
            return fallback;
        case FirstState::Unlocking: {
            // The first's copy goes once it is unlocked.
            Waiting& waiting = waitingFor(query);
            waiting.removes = true;
            waiting.data.reset();
            waiting.standsIn = false;
            return KeychainStatus::Success;
        }
    }
    const KeychainStatus first = first_->remove(query);
    if (first == KeychainStatus::Success || fallback == KeychainStatus::Success) return KeychainStatus::Success;
    return first == KeychainStatus::ItemNotFound ? fallback : first;
}

std::optional<std::string> KeychainWithFallback::copyData(const KeychainQuery& query) {
    std::lock_guard lock(mutex_);
    auto data = readItem(query);
    if (firstState_ == FirstState::Open)
        blindReads_.erase({query.service, query.account});
    else
        blindReads_.insert({query.service, query.account});
    return data;
}

std::optional<std::string> KeychainWithFallback::readItem(const KeychainQuery& query) {
    const FirstState state = firstState();
    if (state == FirstState::Unlocking) {
        if (const auto waiting = waiting_.find({query.service, query.account});
            waiting != waiting_.end() && waiting->second.data)
            return waiting->second.data;
    }
    // The fallback holds an item only when the last write of it went there (a later one first
    // removes it, a removal that waits included), so its copy is the newer one.
    auto data = fallback_->copyData(query);
    if (state != FirstState::Open) return data ? data : fallback_->copyData(standInQuery(query));
    if (!data) return settleStandIn(query);
    if (moveToFirst(query, *data)) fallback_->remove(query);
    return data;
}

std::optional<std::string> KeychainWithFallback::settleStandIn(const KeychainQuery& query) {
    const KeychainQuery standInItem = standInQuery(query);
    const auto standIn = fallback_->copyData(standInItem);
    const auto held = first_->lookup(query);
    if (!held.answered) {
        // No answer is not "no item": the stand-in stays in its file, and writes wait in memory.
        waitForFirst(false, query);
        return standIn;
    }
    if (!held.data) {
        // It moves in, and its copy stays, as below.
        if (standIn) moveToFirst(query, *standIn);
        return standIn;
    }
    // What the first holds wins. The fallback keeps a copy of an item written as a stand-in (the
    // device id), so that a launch without the first reads the same.
    if (standIn != held.data && (standIn || standIns_.contains({query.service, query.account}))) {
        fallback_->remove(standInItem);
        fallback_->add(standInItem, *held.data);
    }
    return held.data;
}

KeychainWithFallback::FirstState KeychainWithFallback::firstState() {
    // Until the first answers; one silent to the unlock is asked again on its own thread only.
    if (firstState_ == FirstState::Unlocking || firstSilent_) return firstState_;
    switch (first_->lockState()) {
        case LockableKeychainStore::LockState::Unlocked:
            if (firstState_ == FirstState::Dismissed) firstRefuses_ = false;  // unlocked by other means
            firstState_ = FirstState::Open;
            break;
        case LockableKeychainStore::LockState::Locked:
            if (firstState_ == FirstState::Open) waitForFirst(true);
            break;
        case LockableKeychainStore::LockState::Unknown:
            waitForFirst(false);
            break;
    }
    return firstState_;
}

void KeychainWithFallback::waitForFirst(bool locked, std::optional<KeychainQuery> unanswered) {
    firstState_ = FirstState::Unlocking;
    announce_ = locked;
    firstUnanswered_ = !locked;
    unansweredLookup_ = std::move(unanswered);
    retryAfter_ = std::chrono::seconds(0);
    askFirst(retryAfter_);
}

void KeychainWithFallback::askFirst(std::chrono::seconds after) {
    first_->requestUnlock(after, [weak = weak_from_this()](std::optional<bool> unlocked) {
        if (auto self = weak.lock()) self->unlockAnswered(unlocked);
    });
}

KeychainWithFallback::Waiting& KeychainWithFallback::waitingFor(const KeychainQuery& query) {
    Waiting& waiting = waiting_[{query.service, query.account}];
    waiting.query = query;
    return waiting;
}

std::optional<KeychainStatus> KeychainWithFallback::addToFirst(const KeychainQuery& query,
                                                               const std::string& data, bool standsIn) {
    const auto status = first_->tryAdd(query, data);
    if (!status) {
        waitForFirst(false, query);
        return std::nullopt;
    }
    return firstAdded(query, data, standsIn, *status);
}

KeychainStatus KeychainWithFallback::firstAdded(const KeychainQuery& query, const std::string& data,
                                                bool standsIn, KeychainStatus status) {
    firstRefuses_ = status == KeychainStatus::WriteFailed;
    if (status != KeychainStatus::WriteFailed) return status;
    tellOnce(toldRefused_,
             "Keychain: the Secret Service refused to store an item; items it refuses are kept unencrypted in "
             "files of mode 0600 under the app home");
    return addToFallback(query, data, standsIn);
}

KeychainStatus KeychainWithFallback::addToFallback(const KeychainQuery& query, const std::string& data,
                                                   bool standsIn) {
    return fallback_->add(standsIn ? standInQuery(query) : query, data);
}

bool KeychainWithFallback::moveToFirst(const KeychainQuery& query, const std::string& data) {
    if (firstRefuses_) return false;
    first_->remove(query);  // an older copy the fallback's replaced
    const auto status = first_->tryAdd(query, data);
    if (!status)
        waitForFirst(false, query);  // no answer is no refusal
    else if (*status != KeychainStatus::Success)
        firstRefuses_ = true;
    return status == KeychainStatus::Success;
}

void KeychainWithFallback::unlockAnswered(std::optional<bool> unlocked) {
    if (!unlocked.value_or(false)) {
        // Dismissed, or no answer at all: what waits is kept in the second meanwhile.
        std::lock_guard lock(mutex_);
        firstState_ = FirstState::Dismissed;
        firstSilent_ = !unlocked;
        if (unlocked)
            tellOnce(toldDismissed_,
                     "Keychain: the keyring's unlock was dismissed; while it stays locked, items are kept "
                     "unencrypted in files of mode 0600 under the app home");
        keepWaitingInFallback(true);
        waiting_.clear();
        if (firstSilent_) askAgain();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        firstRefuses_ = false;
        firstSilent_ = false;
    }
    while (settleWaiting()) {
        std::lock_guard lock(mutex_);
        if (!waiting_.empty()) continue;  // written while the first was asked
        firstState_ = FirstState::Open;
        if (std::exchange(announce_, false))
            RunLoop::main().post(
                [] { NotificationCenter::defaultCenter().post(kKeychainUnlockedNotification); });
        return;
    }
    std::lock_guard lock(mutex_);
    // Unlocked, it gives no answer all the same.
    firstUnanswered_ = true;
    keepWaitingInFallback(false);
    askAgain();
}

void KeychainWithFallback::keepWaitingInFallback(bool standIns) {
    for (auto entry = waiting_.begin(); entry != waiting_.end();) {
        Waiting& item = entry->second;
        if (item.data && (standIns || !item.standsIn)) {
            addToFallback(item.query, *std::exchange(item.data, std::nullopt), item.standsIn);
            item.standsIn = false;
        }
        // A removal of the first's copy still waits.
        entry = item.data || item.removes ? std::next(entry) : waiting_.erase(entry);
    }
}

void KeychainWithFallback::askAgain() {
    retryAfter_ = std::clamp(retryAfter_ * 2, kFirstRetry, kLongestRetry);
    askFirst(retryAfter_);
}

bool KeychainWithFallback::settleWaiting() {
    std::map<std::pair<std::string, std::string>, Waiting> waiting;
    std::optional<KeychainQuery> unanswered;
    {
        std::lock_guard lock(mutex_);
        waiting = waiting_;
        unanswered = unansweredLookup_;
    }
    if (unanswered && !first_->lookup(*unanswered).answered) return false;
    for (const auto& [key, item] : waiting) {
        const auto status = applyWaiting(item);
        if (!status) return false;
        std::lock_guard lock(mutex_);
        // A write made meanwhile is the newer one: it waits for the next round.
        const auto now = waiting_.find(key);
        if (now == waiting_.end() || now->second != item) continue;
        if (item.data) firstAdded(item.query, *item.data, item.standsIn, *status);
        waiting_.erase(now);
    }
    std::lock_guard lock(mutex_);
    unansweredLookup_.reset();
    return true;
}

std::optional<KeychainStatus> KeychainWithFallback::applyWaiting(const Waiting& item) {
    if (item.standsIn) {
        const auto held = first_->lookup(item.query);
        if (!held.answered) return std::nullopt;
        if (held.data) return KeychainStatus::Success;  // what the keyring holds wins
    }
    if (item.removes) first_->remove(item.query);
    return item.data ? first_->tryAdd(item.query, *item.data) : KeychainStatus::Success;
}

}  // namespace sys
