/*
 * Builds the two JSON parameter sets that identify the client and the device, one for server
 * requests and one for web pages, and finds the device ids that go into them. Both sets take their
 * id from getDevicephoneId(), whose source depends on the system version, and drop the key when
 * the id is absent. From system 7 on, asking for that id can also write to the keychain.
 */
#include "api/RVNetWorkUils.h"

#include <nlohmann/json.hpp>

#include "api/KeychainStorage.h"
#include "api/RVClient.h"
#include "foundation/DeviceExpand.h"
#include "foundation/Settings.h"
#include "sys/Bundle.h"
#include "sys/Device.h"

namespace ravo {
namespace {

bool fromSystem7() {
    return sys::Device::majorVersion() >= 7;
}

}  // namespace

nlohmann::json RVNetWorkUils::getParamsList() {
    nlohmann::json params = nlohmann::json::object();
    params["PhoneType"] = "41";
    params["PhoneVersion"] = sys::Bundle::shortVersionString();
    if (auto id = getDevicephoneId()) params["PhoneID"] = *id;
    params["ClientSource"] = "0";
    // Key and value turn on the same fromSystem7() test: system 6 sends the address under
    // "PhoneMac", system 7 its MD5 text under "PhoneIdfa". Changing one test alone would put a
    // value under the wrong name.
    if (auto value = getIdfaOrmacAdress()) params[fromSystem7() ? "PhoneIdfa" : "PhoneMac"] = *value;
    params["StartCity"] = "2";
    return params;
}

nlohmann::json RVNetWorkUils::getH5ParamsList() {
    nlohmann::json params = nlohmann::json::object();
    params["version"] = sys::Bundle::shortVersionString();
    params["source"] = isIpad() ? "ipad" : "iphone";
    params["channel"] = "0";
    if (auto id = getDevicephoneId()) params["phoneid"] = *id;
    const auto& city = RVClient::shareInstance()->city;
    params["city"] = std::to_string(city ? city->ID : 0);
    params["PhoneType"] = "41";
    return params;
}

std::optional<std::string> RVNetWorkUils::getDevicephoneId() {
    if (sys::Device::versionNumber() < 7.0) return uniqueGlobalDeviceIdentifier();
    const std::string& service = Settings::current().deviceIdKeychainService;
    const auto stored = KeychainStorage::load(service);
    if (stored && !stored->empty()) return stored;
    // A keyring that is locked or gives no answer reads as empty: the id saved then must not replace
    // the one it holds.
    KeychainStorage::saveStandIn(service, sys::Device::vendorIdentifier());
    // Reading back hands out what the keychain really holds, which need not be the identifier just
    // passed in.
    return KeychainStorage::load(service);
}

std::optional<std::string> RVNetWorkUils::getIdfaOrmacAdress() {
    return fromSystem7() ? uniqueGlobalDeviceIdentifier() : macAdressString();
}

}  // namespace ravo
