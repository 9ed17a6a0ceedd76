/*
 * Decides whether the network is up by looking for a default route in the Linux routing tables,
 * without sending anything. isNetworkActive asks the override first, then the IPv4 table, and
 * reads the IPv6 table only if IPv4 has no match. The parsers take the table as text, so they work
 * without the real files.
 */
#include "sys/Reachability.h"

#include <cstdlib>
#include <mutex>
#include <sstream>

#include "sys/FileManager.h"

namespace sys {

namespace {

// Guards gOverride, which is shared by the whole process.
std::mutex gMutex;
std::optional<bool> gOverride;

constexpr unsigned kRouteUp = 0x1;  // RTF_UP

}  // namespace

bool Reachability::isNetworkActive() {
    {
        // The inner scope releases the lock before any file is read.
        std::lock_guard lock(gMutex);
        if (gOverride) return *gOverride;
    }
    if (defaultRouteInterface()) return true;
    auto ipv6 = FileManager::readFile("/proc/net/ipv6_route");
    return ipv6 && defaultRouteInterfaceInIpv6(*ipv6);
}

void Reachability::setOverride(std::optional<bool> reachable) {
    std::lock_guard lock(gMutex);
    gOverride = reachable;
}

std::optional<std::string> Reachability::defaultRouteInterface() {
    auto table = FileManager::readFile("/proc/net/route");
    if (!table) return std::nullopt;
    return defaultRouteInterfaceIn(*table);
}

// Iface Destination Gateway Flags RefCnt Use Metric Mask ... (hexadecimal fields)
std::optional<std::string> Reachability::defaultRouteInterfaceIn(const std::string& ipv4RouteTable) {
    std::istringstream lines(ipv4RouteTable);
    std::string line;
    std::getline(lines, line);  // header
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags, refCount, use, metric, mask;
        // Lines with too few columns are skipped instead of ending the search.
        if (!(fields >> iface >> destination >> gateway >> flags >> refCount >> use >> metric >> mask))
            continue;
        unsigned long flagBits = std::strtoul(flags.c_str(), nullptr, 16);
        // A default route needs both a zero destination and a zero mask; a zero destination with a
        // longer mask covers only part of the address space. Flags are hexadecimal: "0003" has the
        // up bit, "0002" does not. Loopback leads nowhere outside the machine.
        if (destination == "00000000" && mask == "00000000" && (flagBits & kRouteUp) && iface != "lo") {
            return iface;
        }
    }
    return std::nullopt;
}

// destination prefix-length source source-length next-hop metric refcnt use flags iface
std::optional<std::string> Reachability::defaultRouteInterfaceInIpv6(const std::string& ipv6RouteTable) {
    std::istringstream lines(ipv6RouteTable);
    std::string line;
    // Unlike the IPv4 table, this one has no header, so the first line is already a route.
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, refCount, use, flags, iface;
        if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refCount >>
              use >> flags >> iface)) {
            continue;
        }
        unsigned long flagBits = std::strtoul(flags.c_str(), nullptr, 16);
        // The address is written as 32 hex digits without colons, and the prefix length "00" plays
        // the part of the zero mask.
        if (destination == std::string(32, '0') && prefix == "00" && (flagBits & kRouteUp) && iface != "lo") {
            return iface;
        }
    }
    return std::nullopt;
}

}  // namespace sys
