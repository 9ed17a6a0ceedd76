/*
 * Answers keychain calls out of a KeyringState the test owns and may change between two calls.
 * tryAdd, remove and lookup count a call made while locked, then check for silence, and reach the
 * items only when nothing stands in the way. requestUnlock just stores the callback; it runs when
 * the test calls answerUnlock, which leaves `locked` for the test to change.
 */
#include "support/FakeKeyring.h"

#include <gtest/gtest.h>

#include <utility>

namespace ravo::test {

void KeyringState::answerUnlock(std::optional<bool> unlocked) {
    ASSERT_TRUE(unlockAnswer) << "no unlock was asked for";
    // The slot is emptied before the callback starts, so an unlock requested from inside it is
    // kept. The join means the callback has finished when this returns.
    std::thread(std::exchange(unlockAnswer, nullptr), unlocked).join();
}

bool FakeKeyring::unanswered(bool noAnswer) {
    // Calls from other threads add 0, since they do not hold up the test.
    state_.unansweredCalls += noAnswer && std::this_thread::get_id() == state_.testThread;
    return noAnswer;
}

std::optional<sys::KeychainStatus> FakeKeyring::tryAdd(const sys::KeychainQuery& query,
                                                       const std::string& data) {
    state_.callsWhileLocked += state_.locked;
    // Like the Secret Service's, an add first looks the item up.
    if (unanswered(state_.silent || state_.lookupsFail)) return std::nullopt;
    if (state_.refuses || state_.locked) return sys::KeychainStatus::WriteFailed;
    // emplace keeps the stored value when the key exists, so a duplicate add changes nothing.
    return state_.items.emplace(key(query), data).second ? sys::KeychainStatus::Success
                                                         : sys::KeychainStatus::DuplicateItem;
}

sys::KeychainStatus FakeKeyring::remove(const sys::KeychainQuery& query) {
    state_.callsWhileLocked += state_.locked;
    if (unanswered(state_.silent) || state_.refuses || state_.locked) return sys::KeychainStatus::WriteFailed;
    return state_.items.erase(key(query)) ? sys::KeychainStatus::Success : sys::KeychainStatus::ItemNotFound;
}

FakeKeyring::Lookup FakeKeyring::lookup(const sys::KeychainQuery& query) {
    state_.callsWhileLocked += state_.locked;
    if (unanswered(state_.silent || state_.lookupsFail)) return {};
    // A locked keyring's lookup would wait on its prompt, which is taken down unanswered.
    if (state_.locked) return {};
    const auto found = state_.items.find(key(query));
    // True with no value means the keyring answered and has no such item.
    return {true, found == state_.items.end() ? std::nullopt : std::optional<std::string>(found->second)};
}

FakeKeyring::LockState FakeKeyring::lockState() {
    if (unanswered(state_.silent)) return LockState::Unknown;
    return state_.locked ? LockState::Locked : LockState::Unlocked;
}

void FakeKeyring::requestUnlock(std::chrono::seconds after, UnlockAnswer done) {
    ++state_.unlockRequests;
    state_.unlockAfter = after;
    state_.unlockAnswer = std::move(done);
}

}  // namespace ravo::test
