#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "sys/KeychainStore.h"

namespace sys {

// A store whose items the user can lock away (a keyring), and unlock again. It may also give no
// answer (an error, or none in time), which is never taken for "unlocked" or "no item".
class LockableKeychainStore : public KeychainStore {
public:
    enum class LockState { Unlocked, Locked, Unknown };

    // What a lookup gave: the item's data or none when the store answered; nothing when it did not.
    struct Lookup {
        bool answered = false;
        std::optional<std::string> data;
    };

    virtual Lookup lookup(const KeychainQuery& query) = 0;
    // Adds an item as add does; none when the store gave no answer to it, which is no refusal.
    virtual std::optional<KeychainStatus> tryAdd(const KeychainQuery& query, const std::string& data) = 0;
    // Finding out puts up no prompt; a store that cannot be locked says Unlocked, one that gives no
    // answer Unknown.
    virtual LockState lockState() = 0;
    // Asks the user to unlock once `after` has passed, and returns at once: `done` runs later, on a
    // thread of the store's own and never inside this call, with whether the items were unlocked
    // (false when the user dismissed the prompt), or none when the store gave no answer. The user
    // may take as long as they like; a store already unlocked answers true once it answers at all.
    using UnlockAnswer = std::function<void(std::optional<bool> unlocked)>;
    virtual void requestUnlock(std::chrono::seconds after, UnlockAnswer done) = 0;

    // An unanswered lookup reads as no item here, and an unanswered add as a failed write.
    std::optional<std::string> copyData(const KeychainQuery& query) final { return lookup(query).data; }
    KeychainStatus add(const KeychainQuery& query, const std::string& data) final {
        return tryAdd(query, data).value_or(KeychainStatus::WriteFailed);
    }
};

}  // namespace sys
