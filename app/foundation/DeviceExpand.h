#pragma once

#include <optional>
#include <string>

// Facts of the current device used to identify it to the agency's server.
namespace ravo {

// The hardware address of "en0" as "%02X:%02X:%02X:%02X:%02X:%02X" (17 characters); none when
// it cannot be read (the reason is printed on the standard output).
std::optional<std::string> macaddress();
// The same text, under the name the request parameters use.
std::optional<std::string> macAdressString();
// 32 lower-case hexadecimal digits: the MD5 of the hardware-address text; none without address.
std::optional<std::string> uniqueGlobalDeviceIdentifier();

// Whether the device is a pad.
bool isIpad();

}  // namespace ravo
