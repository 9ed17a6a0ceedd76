#pragma once

#include <map>
#include <optional>
#include <string>

namespace ravo {

// Small helpers of the WeChat Pay flow and the web-page parameters: digests as hexadecimal text,
// a random hexadecimal text and the device's IP address.
class CommonUtil {
public:
    // MD5 / SHA-1 of the text's UTF-8 bytes as lower-case hexadecimal (32 / 40 digits).
    static std::string md5(const std::string& text);
    static std::string sha1(const std::string& text);
    // 20 upper-case hexadecimal characters from 10 random bytes below 128 (so each pair starts
    // with 0 to 7).
    static std::string getAndomStrings();
    // The first address of "en0/ipv4", "en0/ipv6", "pdp_ip0/ipv4", "pdp_ip0/ipv6" (IPv6 first
    // in each pair unless IPv4 is preferred); "0.0.0.0" when there is none.
    static std::string getIPAddress(bool preferIPv4);
    // "<interface>/ipv4" or "/ipv6" to the address of the interfaces that are up and not
    // loopback; none when there is none.
    static std::optional<std::map<std::string, std::string>> getIPAddresses();
};

}  // namespace ravo
