#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace sys {

enum class Idiom { Unspecified, Phone, Pad };

// Where reading the hardware address gives up (tests select one to see its message).
enum class HardwareAddressFailure { None, InterfaceIndex, SizeQuery, Allocation, Read };

using HardwareAddress = std::array<std::uint8_t, 6>;

// Facts about the device the app believes it runs on. All injectable: tests and the shell
// choose the screen, the system version and the model. The default is a 375 x 667 point
// phone at scale 2 with system version "10.2".
struct DeviceFacts {
    double screenWidth = 375;
    double screenHeight = 667;
    double scale = 2;
    std::string systemVersion = "10.2";
    Idiom idiom = Idiom::Phone;
    std::string model = "iPhone";

    // The vendor identifier; empty means a random UUID made once per process.
    std::string vendorIdentifier;

    // Locale and time zone of dates (the calendar is always Gregorian). An empty time zone
    // means the system's.
    std::string localeIdentifier = "zh_CN";
    std::string timeZone;

    // The phone's interface names map to Linux interfaces: "en0" (Wi-Fi) to `wifiInterface`,
    // "pdp_ip0" (cellular) to `cellularInterface`. An empty Wi-Fi name means the interface of
    // the default route, else the first non-loopback interface; an empty cellular name, none.
    std::string wifiInterface;
    std::string cellularInterface;

    // Injected values replace the live ones.
    std::optional<HardwareAddress> hardwareAddress;
    HardwareAddressFailure hardwareAddressFailure = HardwareAddressFailure::None;
    // Keys "<name>/ipv4" and "<name>/ipv6", as interfaceAddresses() gives them.
    std::optional<std::map<std::string, std::string>> interfaceAddresses;
};

class Device {
public:
    static const DeviceFacts& facts();
    static void setFacts(const DeviceFacts& facts);
    static void resetFacts();  // back to the defaults

    // Integer before the first "." of the system version ("10.2" -> 10, "7.0.3" -> 7).
    static int majorVersion();
    // The whole version read as a decimal number ("7.0.3" -> 7.0, "6.1" -> 6.1).
    static double versionNumber();
    // An unspecified idiom counts as a phone.
    static bool isPad();

    // A 36-character upper-case UUID text; may change between runs.
    static std::string vendorIdentifier();

    // The hardware address of "en0". Each failure prints its own line on the standard output
    // ("Error: if_nametoindex error", "Error: sysctl, take 1", "Could not allocate memory.
    // error!", "Error: sysctl, take 2") and gives none.
    static std::optional<HardwareAddress> hardwareAddress();

    // Addresses of the interfaces that are up and not loopback, as "<name>/ipv4" or
    // "<name>/ipv6" -> standard text (a later address of the same name and family replaces an
    // earlier one), the mapped interfaces named "en0" and "pdp_ip0". None when there is none.
    static std::optional<std::map<std::string, std::string>> interfaceAddresses();

    // The Linux interface that "en0" or "pdp_ip0" stands for (other names map to themselves);
    // empty when there is none.
    static std::string linuxInterfaceName(const std::string& phoneName);
};

}  // namespace sys
