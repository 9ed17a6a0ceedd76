#include "sys/KeychainFilesOnly.h"

namespace sys {

KeychainStatus KeychainFilesOnly::add(const KeychainQuery& query, const std::string& data) {
    if (files_.copyData(standInQuery(query))) return KeychainStatus::DuplicateItem;
    return files_.add(query, data);
}

KeychainStatus KeychainFilesOnly::remove(const KeychainQuery& query) {
    const KeychainStatus item = files_.remove(query);
    const KeychainStatus standIn = files_.remove(standInQuery(query));
    return standIn == KeychainStatus::ItemNotFound ? item : standIn;
}

std::optional<std::string> KeychainFilesOnly::copyData(const KeychainQuery& query) {
    auto data = files_.copyData(query);
    return data ? data : files_.copyData(standInQuery(query));
}

}  // namespace sys
