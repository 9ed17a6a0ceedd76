#pragma once

#include "sys/LockableKeychainStore.h"

namespace sys {

// Items in the desktop session's Secret Service (through libsecret), under a schema of their own
// with the service and account as attributes, in the default collection. A locked default
// collection is unlocked only through requestUnlock: every other call on a locked collection
// would put up the unlock prompt (and count as failed once cancelled).
class SecretServiceStore : public LockableKeychainStore {
public:
    // Whether a Secret Service is on the session bus: none, one that answers, or one that holds the
    // question past the wait (busy or hung, it is there all the same). No bus is started to find out.
    enum class Presence { None, Answering, Silent };
    static Presence presence();

    std::optional<KeychainStatus> tryAdd(const KeychainQuery& query, const std::string& data) override;
    KeychainStatus remove(const KeychainQuery& query) override;
    Lookup lookup(const KeychainQuery& query) override;
    // Whether the default collection is locked (Unlocked when there is none).
    LockState lockState() override;
    void requestUnlock(std::chrono::seconds after, UnlockAnswer done) override;
};

}  // namespace sys
