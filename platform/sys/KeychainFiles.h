#pragma once

#include "sys/KeychainStore.h"

namespace sys {

// Items as files under the app home's Keychain/ folder, one file an item, mode 0600, each written
// atomically. The data is held as it is: the file's mode is its only protection. A file that
// cannot be read back is logged, treated as absent and removed (the next add replaces it). The
// first item that cannot be written is said in the log (never the item); the app carries on as
// without a keychain.
class KeychainFiles : public KeychainStore {
public:
    KeychainStatus add(const KeychainQuery& query, const std::string& data) override;
    KeychainStatus remove(const KeychainQuery& query) override;
    std::optional<std::string> copyData(const KeychainQuery& query) override;

private:
    bool toldWriteFailed_ = false;
};

}  // namespace sys
