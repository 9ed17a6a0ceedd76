/*
 * Answers questions about the device from one shared record of facts, turning to the running Linux
 * system where the record leaves a value open. The version, idiom and identifier questions read
 * the record directly. The network questions look for an injected value first, then have
 * linuxInterfaceName turn the phone's interface names into Linux ones before reading sysfs or
 * calling getifaddrs. Facts have to be set before the call they should affect. The random process
 * identifier is the one answer kept between calls.
 */
#include "sys/Device.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <vector>

#include "sys/FileManager.h"
#include "sys/Log.h"
#include "sys/Reachability.h"

namespace sys {

namespace fs = std::filesystem;

namespace {

std::mutex gMutex;
DeviceFacts gFacts;

// Draws 128 random bits, then overwrites six of them to mark the version and the variant.
std::string randomUuid() {
    std::random_device rd;
    std::mt19937_64 gen((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
    std::uint64_t hi = gen(), lo = gen();
    // Bits 12 to 15 are cleared and set to 4, so the third group starts with 4: a group of 1234
    // becomes 4234.
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    // The top two bits become 10, so the fourth group starts with 8, 9, A or B.
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
    // 32 digits, 4 hyphens and the terminator.
    char text[37];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%04X-%012llX", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
    return text;
}

std::optional<HardwareAddress> parseHardwareAddress(const std::string& text) {
    HardwareAddress bytes{};
    unsigned values[6];
    char tail = 0;
    // Text ending in a newline gives 7 conversions and text ending after the last byte gives 6.
    // Fewer, or the negative result for empty text, means this is no address.
    if (std::sscanf(text.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x%c", &values[0], &values[1], &values[2], &values[3],
                    &values[4], &values[5], &tail) < 6) {
        return std::nullopt;
    }
    if (tail != 0 && tail != '\n') return std::nullopt;
    for (int i = 0; i < 6; ++i) bytes[i] = static_cast<std::uint8_t>(values[i]);
    return bytes;
}

// The first interface in name order that is not loopback.
std::string firstNonLoopbackInterface() {
    std::vector<std::string> names;
    std::error_code ec;
    // Given an error code, a folder that cannot be opened yields an empty loop instead of an
    // exception, and the result is then an empty name.
    for (const auto& entry : fs::directory_iterator("/sys/class/net", ec)) {
        std::string name = entry.path().filename().string();
        if (name != "lo") names.push_back(name);
    }
    // Directory order is unspecified; sorting makes the choice repeatable.
    std::sort(names.begin(), names.end());
    return names.empty() ? std::string() : names.front();
}

}  // namespace

const DeviceFacts& Device::facts() {
    std::lock_guard lock(gMutex);
    return gFacts;
}

void Device::setFacts(const DeviceFacts& facts) {
    std::lock_guard lock(gMutex);
    gFacts = facts;
}

void Device::resetFacts() { setFacts(DeviceFacts{}); }

int Device::majorVersion() {
    const std::string& v = facts().systemVersion;
    // Without a dot, find gives npos and substr keeps the whole text, so "11" gives 11. Text that
    // does not start with a number gives 0.
    return std::atoi(v.substr(0, v.find('.')).c_str());
}

double Device::versionNumber() { return std::strtod(facts().systemVersion.c_str(), nullptr); }

bool Device::isPad() { return facts().idiom == Idiom::Pad; }

std::string Device::vendorIdentifier() {
    // Made on the first call, even when a value is injected, and then kept so that later calls
    // agree.
    static const std::string processIdentifier = randomUuid();
    const std::string& injected = facts().vendorIdentifier;
    return injected.empty() ? processIdentifier : injected;
}

std::string Device::linuxInterfaceName(const std::string& phoneName) {
    DeviceFacts current = facts();
    if (phoneName == "en0") {
        if (!current.wifiInterface.empty()) return current.wifiInterface;
        if (auto routed = Reachability::defaultRouteInterface()) return *routed;
        return firstNonLoopbackInterface();
    }
    if (phoneName == "pdp_ip0") return current.cellularInterface;
    return phoneName;
}

std::optional<HardwareAddress> Device::hardwareAddress() {
    using Failure = HardwareAddressFailure;
    DeviceFacts current = facts();
    Failure failure = current.hardwareAddressFailure;
    std::optional<HardwareAddress> address = current.hardwareAddress;
    // An injected failure wins over an injected address; the live lookup runs only when neither is
    // set.
    if (failure == Failure::None && !address) {
        // The live address: the steps of the phone's query map onto reading sysfs.
        std::string name = linuxInterfaceName("en0");
        std::optional<std::string> text;
        // Each branch is reached only when the step before it succeeded, so the failure names the
        // first step that gave up. Allocation can only come from injected facts.
        if (name.empty() || ::if_nametoindex(name.c_str()) == 0) {
            failure = Failure::InterfaceIndex;
        } else if (!(text = FileManager::readFile(fs::path("/sys/class/net") / name / "address"))) {
            failure = Failure::SizeQuery;
        } else if (!(address = parseHardwareAddress(*text))) {
            failure = Failure::Read;
        }
    }
    const char* message = nullptr;
    switch (failure) {
        case Failure::None:
            return address;
        case Failure::InterfaceIndex:
            message = "Error: if_nametoindex error";
            break;
        case Failure::SizeQuery:
            message = "Error: sysctl, take 1";
            break;
        case Failure::Allocation:
            message = "Could not allocate memory. error!";
            break;
        case Failure::Read:
            message = "Error: sysctl, take 2";
            break;
    }
    Log::out(message);
    return std::nullopt;
}

std::optional<std::map<std::string, std::string>> Device::interfaceAddresses() {
    DeviceFacts current = facts();
    if (current.interfaceAddresses) {
        // An injected empty map stands for a device without addresses; only an unset one leads to
        // the live query.
        if (current.interfaceAddresses->empty()) return std::nullopt;
        return current.interfaceAddresses;
    }
    std::string wifi = linuxInterfaceName("en0");
    std::string cellular = linuxInterfaceName("pdp_ip0");
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return std::nullopt;
    std::map<std::string, std::string> result;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        // getifaddrs may list an interface that has no address.
        if (!it->ifa_addr || !it->ifa_name) continue;
        if (!(it->ifa_flags & IFF_UP) || (it->ifa_flags & IFF_LOOPBACK)) continue;
        int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        // The IPv6 length also holds the shorter IPv4 text.
        char text[INET6_ADDRSTRLEN] = {};
        const void* raw =
            family == AF_INET
                ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(it->ifa_addr)->sin_addr)
                : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(it->ifa_addr)->sin6_addr);
        if (!::inet_ntop(family, raw, text, sizeof text)) continue;
        std::string name = it->ifa_name;
        // Wi-Fi is compared first, so an interface set for both roles appears as "en0". With wlan0
        // as Wi-Fi, its IPv4 address is stored under "en0/ipv4".
        if (name == wifi)
            name = "en0";
        else if (!cellular.empty() && name == cellular)
            name = "pdp_ip0";
        result[name + (family == AF_INET ? "/ipv4" : "/ipv6")] = text;
    }
    ::freeifaddrs(list);
    if (result.empty()) return std::nullopt;
    return result;
}

}  // namespace sys
