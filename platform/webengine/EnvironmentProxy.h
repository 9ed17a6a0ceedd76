#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace webengine {

// The proxies the environment names, as curl and GLib read them: http_proxy and https_proxy for their
// schemes, all_proxy for any scheme, each also in capitals (the lower case first), and no_proxy's hosts,
// reached directly.
struct EnvironmentProxy {
    std::string anyScheme;  // "" for none
    std::map<std::string, std::string> byScheme;
    std::vector<std::string> direct;

    // None when the environment names no proxy, or no_proxy is "*": the system's settings stand.
    static std::optional<EnvironmentProxy> read(const std::function<const char*(const char* name)>& variable);
};

}  // namespace webengine
