#pragma once

#include <optional>
#include <string>

#include "sys/Keychain.h"

namespace ravo {

// Texts kept in the keychain as generic-password items whose service and account are both the
// given service text, readable after the first unlock. Errors are not reported: a failed save
// shows only as an absent value on the next load.
class KeychainStorage {
public:
    static sys::KeychainQuery getKeychainQuery(const std::string& service);
    // Deletes any item of the service, then adds one holding `text` archived.
    static void save(const std::string& service, const std::string& text);
    // save for a value that must stay once the keychain holds one, after a load found none: made
    // while the keychain could not read its items, it yields to the item found there once it can
    // (sys::Keychain::saveStandInText).
    static void saveStandIn(const std::string& service, const std::string& text);
    // The stored text; none when there is no item or it cannot be unarchived (which is logged
    // as "Unarchive of <service> failed: <reason>").
    static std::optional<std::string> load(const std::string& service);
};

}  // namespace ravo
