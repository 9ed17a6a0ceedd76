#include "platform/webengine/EnvironmentProxy.h"

#include <algorithm>
#include <cctype>

namespace webengine {

namespace {

std::string trimmed(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

std::optional<EnvironmentProxy> EnvironmentProxy::read(
    const std::function<const char*(const char*)>& variable) {
    const auto value = [&variable](const std::string& lower) {
        std::string upper;
        for (const char c : lower) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const std::string& name : {lower, upper}) {
            const char* set = variable(name.c_str());
            if (set && *set) return trimmed(set);
        }
        return std::string();
    };
    EnvironmentProxy proxy;
    proxy.anyScheme = value("all_proxy");
    for (const char* scheme : {"http", "https"}) {
        const std::string uri = value(std::string(scheme) + "_proxy");
        if (!uri.empty()) proxy.byScheme[scheme] = uri;
    }
    if (proxy.anyScheme.empty() && proxy.byScheme.empty()) return std::nullopt;
    const std::string hosts = value("no_proxy");
    for (std::size_t start = 0; start <= hosts.size();) {
        const std::size_t comma = std::min(hosts.find(',', start), hosts.size());
        const std::string host = trimmed(hosts.substr(start, comma - start));
        if (host == "*") return std::nullopt;
        if (!host.empty()) proxy.direct.push_back(host);
        start = comma + 1;
    }
    return proxy;
}

}  // namespace webengine
