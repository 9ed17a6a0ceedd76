#pragma once

#include <optional>
#include <string>

#include "sys/Keychain.h"

namespace sys {

// Where keychain items live. Calls are serialised by Keychain; queries are already checked.
class KeychainStore {
public:
    virtual ~KeychainStore() = default;
    // Adds an item; DuplicateItem when one with the same service and account exists.
    virtual KeychainStatus add(const KeychainQuery& query, const std::string& data) = 0;
    virtual KeychainStatus remove(const KeychainQuery& query) = 0;
    virtual std::optional<std::string> copyData(const KeychainQuery& query) = 0;
    // Adds an item the writer made without seeing what the store holds, when the store could not
    // read its items (Keychain::saveStandInText). A store that always can adds it.
    virtual KeychainStatus addStandIn(const KeychainQuery& query, const std::string& data) {
        return add(query, data);
    }
};

}  // namespace sys
