#pragma once

#include <optional>
#include <string>

namespace sys {

// Whether the internet can be reached (through Wi-Fi or the mobile network). Screens ask
// before nearly every request, synchronously.
//
// On Linux the answer is whether a default route exists (IPv4 or IPv6) on an interface that
// is up. A test switch overrides the probe.
class Reachability {
public:
    static bool isNetworkActive();

    // A set value replaces the probe; none restores it.
    static void setOverride(std::optional<bool> reachable);

    // The interface of the first IPv4 default route that is up, or none.
    static std::optional<std::string> defaultRouteInterface();

    // The same, read from the text of /proc/net/route or /proc/net/ipv6_route.
    static std::optional<std::string> defaultRouteInterfaceIn(const std::string& ipv4RouteTable);
    static std::optional<std::string> defaultRouteInterfaceInIpv6(const std::string& ipv6RouteTable);
};

}  // namespace sys
