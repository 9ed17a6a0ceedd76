#include "platform/webengine/EnvironmentProxy.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace webengine {

namespace {

using Proxy = EnvironmentProxy::Proxy;

std::string trimmed(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The engine's scheme for one curl takes as a proxy's: curl's socks is SOCKS4, and its socks5h (names
// resolved by the proxy) is what the engine's socks5 does.
std::optional<std::string> engineScheme(const std::string& scheme) {
    static const std::map<std::string, std::string> schemes = {
        {"http", "http"},       {"https", "https"},   {"socks", "socks4"},  {"socks4", "socks4"},
        {"socks4a", "socks4a"}, {"socks5", "socks5"}, {"socks5h", "socks5"}};
    const auto found = schemes.find(scheme);
    if (found == schemes.end()) return std::nullopt;
    return found->second;
}

std::string decoded(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            plain += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

// "[scheme://][user[:password]@]host[:port][/]", as curl reads a proxy's address.
std::optional<Proxy> proxyFrom(const std::string& value) {
    const auto mark = value.find("://");
    const std::string scheme = mark == std::string::npos ? "http" : lowered(value.substr(0, mark));
    const auto engine = engineScheme(scheme);
    if (!engine) return std::nullopt;
    std::string rest = mark == std::string::npos ? value : value.substr(mark + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    const auto at = rest.rfind('@');
    const std::string login = at == std::string::npos ? "" : rest.substr(0, at);
    const std::string place = at == std::string::npos ? rest : rest.substr(at + 1);
    // A host by number in IPv6 stands in brackets.
    const bool bracketed = !place.empty() && place[0] == '[';
    const auto hostEnd = bracketed ? place.find(']') : place.find(':');
    if (bracketed && hostEnd == std::string::npos) return std::nullopt;
    const std::string host = place.substr(0, bracketed ? hostEnd + 1 : hostEnd);
    const std::string after = place.substr(host.size());
    if (!after.empty() && after[0] != ':') return std::nullopt;
    const std::string portText = after.empty() ? "" : after.substr(1);
    if (host.empty() || host.find_first_of(" \t@") != std::string::npos) return std::nullopt;
    int port = scheme == "https" ? 443 : 1080;
    if (!portText.empty()) {
        const auto digit = [](unsigned char c) { return std::isdigit(c) != 0; };
        if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(), digit)) return std::nullopt;
        port = std::stoi(portText);
        if (port < 1 || port > 65535) return std::nullopt;
    }
    Proxy proxy;
    // A SOCKS proxy takes its login from its address. An HTTP proxy's is given when it asks for it: with
    // a login in its address, the engine sends a request it has to log in for to the proxy's own address.
    const bool loginInAddress = !login.empty() && engine->rfind("socks", 0) == 0;
    proxy.uri = *engine + "://" + (loginInAddress ? login + "@" : "") + host + ":" + std::to_string(port);
    proxy.host = host;
    proxy.port = port;
    const auto colon = login.find(':');
    proxy.user = decoded(login.substr(0, colon));
    if (colon != std::string::npos) proxy.password = decoded(login.substr(colon + 1));
    return proxy;
}

}  // namespace

std::optional<EnvironmentProxy> EnvironmentProxy::read(
    const std::function<const char*(const char*)>& variable,
    const std::function<void(const std::string&)>& unusable) {
    // The variable's name and its value, "" when it is not set.
    const auto value = [&variable](const std::string& lower) {
        std::string upper;
        for (const char c : lower) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const std::string& name : {lower, upper}) {
            const char* set = variable(name.c_str());
            if (set && *set) return std::make_pair(name, std::string(set));
        }
        return std::make_pair(lower, std::string());
    };
    bool named = false;
    const auto proxyIn = [&](const std::string& lower) -> std::optional<Proxy> {
        const auto [name, set] = value(lower);
        const std::string text = trimmed(set);
        if (text.empty()) return std::nullopt;
        named = true;
        auto proxy = proxyFrom(text);
        if (!proxy) unusable(name);
        return proxy;
    };
    EnvironmentProxy proxy;
    proxy.anyScheme = proxyIn("all_proxy");
    for (const char* scheme : {"http", "https"}) {
        if (auto each = proxyIn(std::string(scheme) + "_proxy")) proxy.byScheme[scheme] = std::move(*each);
    }
    if (!named) return std::nullopt;
    // Only "*" itself means every host; among others it names none.
    const std::string hosts = value("no_proxy").second;
    proxy.everyHostDirect = hosts == "*";
    for (std::size_t start = 0; !proxy.everyHostDirect && start <= hosts.size();) {
        const std::size_t comma = std::min(hosts.find(',', start), hosts.size());
        const std::string host = trimmed(hosts.substr(start, comma - start));
        if (!host.empty()) proxy.direct.push_back(host);
        start = comma + 1;
    }
    return proxy;
}

const EnvironmentProxy::Proxy* EnvironmentProxy::at(const std::string& host, int port) const {
    // A host by number in IPv6 is named with its brackets or without.
    const auto bare = [](const std::string& name) {
        return name.size() > 1 && name.front() == '[' ? name.substr(1, name.size() - 2) : name;
    };
    const auto matches = [&](const Proxy& proxy) {
        return proxy.port == port && lowered(bare(proxy.host)) == lowered(bare(host));
    };
    if (anyScheme && matches(*anyScheme)) return &*anyScheme;
    for (const auto& [scheme, proxy] : byScheme) {
        if (matches(proxy)) return &proxy;
    }
    return nullptr;
}

}  // namespace webengine
