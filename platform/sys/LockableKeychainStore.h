#pragma once

#include <functional>

#include "sys/KeychainStore.h"

namespace sys {

// A store whose items the user can lock away (a keyring), and unlock again.
class LockableKeychainStore : public KeychainStore {
public:
    // Whether the items are locked now. Finding out puts up no prompt; a store that cannot tell
    // says no.
    virtual bool locked() = 0;
    // Asks the user to unlock, and returns at once: `done` runs later, on a thread of the store's
    // own and never inside this call, with whether the items were unlocked (false when the user
    // dismissed the prompt). The user may take as long as they like.
    virtual void requestUnlock(std::function<void(bool unlocked)> done) = 0;
};

}  // namespace sys
