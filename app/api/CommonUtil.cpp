/*
 * Makes digests, random hexadecimal text and the device's address from the crypto and sys layers,
 * keeping no state of its own.
 */
#include "api/CommonUtil.h"

#include "crypto/Digest.h"
#include "crypto/Random.h"
#include "sys/Device.h"
#include "sys/Format.h"

namespace ravo {

std::string CommonUtil::md5(const std::string& text) {
    return crypto::md5Hex(text);
}

std::string CommonUtil::sha1(const std::string& text) {
    return crypto::sha1Hex(text);
}

std::string CommonUtil::getAndomStrings() {
    std::string value;
    // The remainder keeps the low seven bits, so 200 becomes 72 and adds "48"; the zero padding
    // turns 5 into "05", which keeps the length fixed.
    for (int i = 0; i < 10; ++i) value += sys::format("%02X", crypto::Random::shared().next32() % 128);
    return value;
}

std::optional<std::map<std::string, std::string>> CommonUtil::getIPAddresses() {
    return sys::Device::interfaceAddresses();
}

std::string CommonUtil::getIPAddress(bool preferIPv4) {
    const auto addresses = getIPAddresses();
    if (!addresses) return "0.0.0.0";
    // The interface outranks the family: with only en0/ipv6 and pdp_ip0/ipv4 present, the en0
    // address wins even when IPv4 is preferred.
    const char* const ipv4First[] = {"en0/ipv4", "en0/ipv6", "pdp_ip0/ipv4", "pdp_ip0/ipv6"};
    const char* const ipv6First[] = {"en0/ipv6", "en0/ipv4", "pdp_ip0/ipv6", "pdp_ip0/ipv4"};
    for (const char* key : preferIPv4 ? ipv4First : ipv6First) {
        if (const auto found = addresses->find(key); found != addresses->end()) return found->second;
    }
    return "0.0.0.0";
}

}  // namespace ravo
