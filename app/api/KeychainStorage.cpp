/*
 * Passes each save and load to the keychain with a query built from the service text alone, so a
 * text is found again only under the same service it was saved with.
 */
#include "api/KeychainStorage.h"

namespace ravo {

sys::KeychainQuery KeychainStorage::getKeychainQuery(const std::string& service) {
    return {service, service, sys::KeychainAccessibility::AfterFirstUnlock};
}

void KeychainStorage::save(const std::string& service, const std::string& text) {
    sys::Keychain::saveText(getKeychainQuery(service), text);
}

void KeychainStorage::saveStandIn(const std::string& service, const std::string& text) {
    sys::Keychain::saveStandInText(getKeychainQuery(service), text);
}

std::optional<std::string> KeychainStorage::load(const std::string& service) {
    return sys::Keychain::loadText(getKeychainQuery(service));
}

}  // namespace ravo
