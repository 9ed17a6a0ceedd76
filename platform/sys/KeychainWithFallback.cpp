#include "sys/KeychainWithFallback.h"

#include "sys/Log.h"

namespace sys {

KeychainWithFallback::KeychainWithFallback(std::unique_ptr<KeychainStore> first,
                                           std::unique_ptr<KeychainStore> fallback)
    : first_(std::move(first)), fallback_(std::move(fallback)) {}

KeychainStatus KeychainWithFallback::add(const KeychainQuery& query, const std::string& data) {
    // One item in one place: an item kept by the fallback stays the item.
    if (fallback_->copyData(query)) return KeychainStatus::DuplicateItem;
    const KeychainStatus status = first_->add(query, data);
    firstRefuses_ = status == KeychainStatus::WriteFailed;
    if (status != KeychainStatus::WriteFailed) return status;
    if (!told_) {
        told_ = true;
        Log::system("Keychain: the Secret Service refused to store an item; items it refuses are kept "
                    "unencrypted in files of mode 0600 under the app home");
    }
    return fallback_->add(query, data);
}

KeychainStatus KeychainWithFallback::remove(const KeychainQuery& query) {
    const KeychainStatus first = first_->remove(query);
    const KeychainStatus fallback = fallback_->remove(query);
    if (first == KeychainStatus::Success || fallback == KeychainStatus::Success) return KeychainStatus::Success;
    return first == KeychainStatus::ItemNotFound ? fallback : first;
}

std::optional<std::string> KeychainWithFallback::copyData(const KeychainQuery& query) {
    // The fallback holds an item only when the last write of it went there (a later one first
    // removes it), so its copy is the newer one.
    auto data = fallback_->copyData(query);
    if (!data) return first_->copyData(query);
    moveToFirst(query, *data);
    return data;
}

void KeychainWithFallback::moveToFirst(const KeychainQuery& query, const std::string& data) {
    if (firstRefuses_) return;
    first_->remove(query);  // an older copy the fallback's replaced
    if (first_->add(query, data) != KeychainStatus::Success) {
        firstRefuses_ = true;
        return;
    }
    fallback_->remove(query);
}

}  // namespace sys
