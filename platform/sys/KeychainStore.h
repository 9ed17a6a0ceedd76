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
    // Adds an item the writer made after a read found none it could use (Keychain::saveStandInText),
    // in place of what that read found. A store whose reads see all it holds replaces it, and keeps
    // the new item as a stand-in: should a keyring answer later, what it holds wins.
    virtual KeychainStatus addStandIn(const KeychainQuery& query, const std::string& data) {
        remove(query);
        return add(standInQuery(query), data);
    }

protected:
    // Where a store keeps a stand-in beside the item proper: under an account of its own, so that a
    // later process, whichever store it has, still knows it for one.
    static KeychainQuery standInQuery(const KeychainQuery& query) {
        KeychainQuery standIn = query;
        standIn.account += " (stand-in)";
        return standIn;
    }
};

}  // namespace sys
