#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace webengine {

// The proxies the environment names, read as the app's own requests (curl) read them, for the engine:
// http_proxy and https_proxy for their schemes, all_proxy for any scheme, each also in capitals (the
// lower case first), and no_proxy's hosts, reached directly ("*" alone: every host). A value without a
// scheme is an HTTP proxy's, one without a port takes curl's (443 for https, else 1080), and socks5h
// (names resolved by the proxy) is the engine's socks5, which leaves names to the proxy.
struct EnvironmentProxy {
    // One proxy, as the engine takes it: "scheme://host:port" ("scheme://login@host:port" for SOCKS).
    struct Proxy {
        std::string uri;
        std::string host;
        int port = 0;
        // What the address's login says, decoded ("" for none).
        std::string user{};
        std::string password{};
        bool operator==(const Proxy&) const = default;
    };

    std::optional<Proxy> anyScheme{};
    std::map<std::string, Proxy> byScheme{};
    std::vector<std::string> direct{};
    bool everyHostDirect = false;

    // None when the environment names no proxy: the system's settings stand. A value the engine cannot
    // use is left out, and `unusable` hears its variable's name.
    static std::optional<EnvironmentProxy> read(const std::function<const char*(const char* name)>& variable,
                                                const std::function<void(const std::string& name)>& unusable);

    // The proxy of these at `host` and `port`, if any.
    const Proxy* at(const std::string& host, int port) const;
};

}  // namespace webengine
