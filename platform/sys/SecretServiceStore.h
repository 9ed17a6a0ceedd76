#pragma once

#include "sys/KeychainStore.h"

namespace sys {

// Items in the desktop session's Secret Service (through libsecret), under a schema of their own
// with the service and account as attributes, in the default collection.
class SecretServiceStore : public KeychainStore {
public:
    // Whether a Secret Service answers on the session bus. No bus is started to find out.
    static bool answers();

    KeychainStatus add(const KeychainQuery& query, const std::string& data) override;
    KeychainStatus remove(const KeychainQuery& query) override;
    std::optional<std::string> copyData(const KeychainQuery& query) override;
};

}  // namespace sys
