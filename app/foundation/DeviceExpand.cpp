/*
 * Reads the hardware address, writes it as text and derives an identifier from that text; an
 * absent address passes through as an absent result.
 */
#include "foundation/DeviceExpand.h"

#include <cstdio>

#include "foundation/StringExpand.h"
#include "sys/Device.h"

namespace ravo {

std::optional<std::string> macaddress() {
    const std::optional<sys::HardwareAddress> address = sys::Device::hardwareAddress();
    if (!address) return std::nullopt;
    const sys::HardwareAddress& a = *address;
    // Twelve digits, five colons and the closing null fill exactly 18 bytes.
    char text[18];
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", a[0], a[1], a[2], a[3], a[4], a[5]);
    return std::string(text);
}

std::optional<std::string> macAdressString() {
    return macaddress();
}

std::optional<std::string> uniqueGlobalDeviceIdentifier() {
    const std::optional<std::string> address = macaddress();
    if (!address) return std::nullopt;
    // The digest covers the text with its colons and capitals, so another text format would change
    // the identifier.
    return stringFromMD5(*address);
}

bool isIpad() {
    return sys::Device::isPad();
}

}  // namespace ravo
