#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace ravo {

// The parameters that tell the agency's servers which client and device is calling, and the
// device id they carry. Every call builds afresh (nothing is cached: the keychain is read again).
class RVNetWorkUils {
public:
    // A new object with "PhoneType", "PhoneVersion", "PhoneID" (left out when there is no device
    // id), "ClientSource", then "PhoneIdfa" from system 7 on or "PhoneMac" before it (left out
    // when the hardware address cannot be read), and "StartCity".
    static nlohmann::json getParamsList();
    // A new object with the web-page parameters "version", "source", "channel", "phoneid" (left
    // out when there is no device id), "city" and "PhoneType".
    static nlohmann::json getH5ParamsList();
    // From system 7.0 on: the vendor identifier kept in the keychain, saved there on first use
    // (or when the item is missing or empty), always read back from it, so absent when saving
    // failed. One saved while the keyring is locked or gives no answer gives way to the id the
    // keyring holds once it answers; the files keep a copy of that id, which a launch without a
    // keyring sends. Before 7.0: the MD5 text of the hardware address.
    static std::optional<std::string> getDevicephoneId();
    // Before system 7 the hardware-address text, from 7 on its MD5 text.
    static std::optional<std::string> getIdfaOrmacAdress();
};

}  // namespace ravo
