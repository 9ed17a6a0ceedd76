#include "sys/KeychainWithFallback.h"

#include "sys/Log.h"
#include "sys/NotificationCenter.h"
#include "sys/RunLoop.h"

namespace sys {

namespace {

void tellOnce(bool& told, const char* line) {
    if (told) return;
    told = true;
    Log::system(line);
}

// Where the second keeps a stand-in: beside the item proper, under an account of its own.
KeychainQuery standInQuery(const KeychainQuery& query) {
    KeychainQuery standIn = query;
    standIn.account += " (stand-in)";
    return standIn;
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
    return addItem(query, data, true);
}

KeychainStatus KeychainWithFallback::addItem(const KeychainQuery& query, const std::string& data,
                                             bool standsIn) {
    // One item in one place: an item kept by the fallback stays the item.
    if (fallback_->copyData(query) || fallback_->copyData(standInQuery(query)))
        return KeychainStatus::DuplicateItem;
    switch (firstState()) {
        case FirstState::Open:
            return addToFirst(query, data);
        case FirstState::Dismissed:
            return fallback_->add(standsIn ? standInQuery(query) : query, data);
        case FirstState::Unlocking:
            break;
    }
    Waiting& waiting = waitingFor(query);
    if (waiting.data) return KeychainStatus::DuplicateItem;
    waiting.data = data;
    waiting.standsIn = standsIn;
    return KeychainStatus::Success;
}

KeychainStatus KeychainWithFallback::remove(const KeychainQuery& query) {
    std::lock_guard lock(mutex_);
    KeychainStatus fallback = fallback_->remove(query);
    if (fallback_->remove(standInQuery(query)) == KeychainStatus::Success) fallback = KeychainStatus::Success;
    switch (firstState()) {
        case FirstState::Open:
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
    const FirstState state = firstState();
    if (state == FirstState::Unlocking) {
        if (const auto waiting = waiting_.find({query.service, query.account}); waiting != waiting_.end())
            return waiting->second.data;
    }
    // The fallback holds an item only when the last write of it went there (a later one first
    // removes it), so its copy is the newer one.
    auto data = fallback_->copyData(query);
    if (state != FirstState::Open) return data ? data : fallback_->copyData(standInQuery(query));
    if (!data) return settleStandIn(query);
    moveToFirst(query, *data, query);
    return data;
}

std::optional<std::string> KeychainWithFallback::settleStandIn(const KeychainQuery& query) {
    const KeychainQuery standInItem = standInQuery(query);
    const auto standIn = fallback_->copyData(standInItem);
    const auto held = first_->copyData(query);
    if (!standIn) return held;
    if (held) {
        fallback_->remove(standInItem);
        return held;
    }
    moveToFirst(query, *standIn, standInItem);
    return standIn;
}

KeychainWithFallback::FirstState KeychainWithFallback::firstState() {
    if (firstState_ == FirstState::Unlocking) return firstState_;  // until the user answers
    if (!first_->locked()) {
        if (firstState_ == FirstState::Dismissed) firstRefuses_ = false;  // unlocked by other means
        return firstState_ = FirstState::Open;
    }
    if (firstState_ == FirstState::Open) {
        firstState_ = FirstState::Unlocking;
        first_->requestUnlock([weak = weak_from_this()](bool unlocked) {
            if (auto self = weak.lock()) self->unlockAnswered(unlocked);
        });
    }
    return firstState_;
}

KeychainWithFallback::Waiting& KeychainWithFallback::waitingFor(const KeychainQuery& query) {
    Waiting& waiting = waiting_[{query.service, query.account}];
    waiting.query = query;
    return waiting;
}

KeychainStatus KeychainWithFallback::addToFirst(const KeychainQuery& query, const std::string& data) {
    const KeychainStatus status = first_->add(query, data);
    firstRefuses_ = status == KeychainStatus::WriteFailed;
    if (status != KeychainStatus::WriteFailed) return status;
    tellOnce(toldRefused_,
             "Keychain: the Secret Service refused to store an item; items it refuses are kept unencrypted in "
             "files of mode 0600 under the app home");
    return fallback_->add(query, data);
}

void KeychainWithFallback::moveToFirst(const KeychainQuery& query, const std::string& data,
                                       const KeychainQuery& kept) {
    if (firstRefuses_) return;
    first_->remove(query);  // an older copy the fallback's replaced
    if (first_->add(query, data) != KeychainStatus::Success) {
        firstRefuses_ = true;
        return;
    }
    fallback_->remove(kept);
}

void KeychainWithFallback::unlockAnswered(bool unlocked) {
    std::lock_guard lock(mutex_);
    const auto waiting = std::exchange(waiting_, {});
    if (!unlocked) {
        firstState_ = FirstState::Dismissed;
        tellOnce(toldDismissed_,
                 "Keychain: the keyring's unlock was dismissed; while it stays locked, items are kept "
                 "unencrypted in files of mode 0600 under the app home");
        for (const auto& [key, item] : waiting)
            if (item.data) fallback_->add(item.standsIn ? standInQuery(item.query) : item.query, *item.data);
        return;
    }
    firstState_ = FirstState::Open;
    firstRefuses_ = false;
    for (const auto& [key, item] : waiting) {
        if (item.standsIn && first_->copyData(item.query)) continue;  // what the keyring holds wins
        if (item.removes) first_->remove(item.query);
        if (item.data) addToFirst(item.query, *item.data);
    }
    RunLoop::main().post([] { NotificationCenter::defaultCenter().post(kKeychainUnlockedNotification); });
}

}  // namespace sys
