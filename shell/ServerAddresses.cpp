/*
 * Gathers the addresses of the client's servers and writes them into a Settings object. The
 * addresses come either from a DevServer, asked role by role, or from one base URL that serves
 * every role. applyTo then copies them over, giving way to environment variables that hold a
 * value.
 */
#include "shell/ServerAddresses.h"

#include <cstdlib>

#include "devserver/DevServer.h"
#include "foundation/Settings.h"
#include "net/URL.h"

namespace ravo::shell {

ServerAddresses ServerAddresses::of(const devserver::DevServer& server) {
    ServerAddresses addresses;
    addresses.businessApiBase = server.baseUrl(devserver::Role::Business);
    addresses.payHost = server.hostPort(devserver::Role::PayHost);
    addresses.payHostOverTls = server.baseUrl(devserver::Role::PayHost).rfind("https://", 0) == 0;
    // webScheme is not set here, so the web bases use its default, "http".
    addresses.webHost = server.hostPort(devserver::Role::Web);
    addresses.weChatApiBase = server.baseUrl(devserver::Role::WeChat);
    addresses.imagesBase = server.baseUrl(devserver::Role::Images);
    addresses.keys = server.keys();
    return addresses;
}

std::optional<ServerAddresses> ServerAddresses::atBaseUrl(const std::string& text) {
    const auto url = net::URL::fromString(text);
    if (!url || url->host().empty() || url->query() || url->fragment()) return std::nullopt;
    if (url->scheme() != "http" && url->scheme() != "https") return std::nullopt;
    if (!url->percentEncodedPath().empty() && url->percentEncodedPath() != "/") return std::nullopt;
    // A colon in the host marks an IPv6 literal, which needs brackets before a port can follow:
    // ::1 with port 8080 becomes [::1]:8080.
    const bool ipv6 = url->host().find(':') != std::string::npos;
    std::string hostPort = ipv6 ? "[" + url->host() + "]" : url->host();
    if (url->port()) hostPort += ":" + std::to_string(*url->port());
    ServerAddresses addresses;
    addresses.businessApiBase = url->scheme() + "://" + hostPort;
    addresses.payHost = hostPort;
    addresses.webHost = hostPort;
    addresses.webScheme = url->scheme();
    addresses.payHostOverTls = url->scheme() == "https";
    // keys stays empty here, so applyTo leaves the key settings as they are.
    addresses.weChatApiBase = addresses.imagesBase = addresses.businessApiBase;
    return addresses;
}

// A host whose variable is set is left as it stands in settings; the variable's value is not
// copied here. The caller therefore passes settings already loaded from the environment, as
// ShellSession::setUpServers does.
void ServerAddresses::applyTo(Settings& settings) const {
    struct Host {
        const char* variable;
        // A pointer to member lets one loop assign a different field for each row.
        std::string Settings::*field;
        std::string value;
    };
    const std::string webBase = webScheme + "://" + webHost + "/";
    const Host hosts[] = {
        {"RAVO_API_BASE", &Settings::businessApiBase, businessApiBase},
        {"RAVO_PAY_HOST", &Settings::payHost, payHost},
        {"RAVO_BOOKING_WEB_HOST", &Settings::bookingWebHost, webHost},
        {"RAVO_BOOKING_WEB_BASE", &Settings::bookingWebBase, webBase},
        {"RAVO_MAIN_WEB_HOST", &Settings::mainWebHost, webHost},
        {"RAVO_MAIN_WEB_BASE", &Settings::mainWebBase, webBase},
        {"RAVO_WEB_SITE_HOST", &Settings::webSiteHost, webHost},
        {"RAVO_MOBILE_WEB_HOST", &Settings::mobileWebHost, webHost},
        {"RAVO_PAY_WEB_HOST", &Settings::payWebHost, webHost},
        {"RAVO_TOUR_SHARE_HOST", &Settings::tourShareHost, webHost},
        {"RAVO_WECHAT_API_BASE", &Settings::weChatApiBase, weChatApiBase},
    };
    const std::string payHostSsl = payHostOverTls ? "1" : "0";
    for (const Host& host : hosts) {
        const char* explicitValue = std::getenv(host.variable);
        // An empty variable counts as unset, so the address held here wins.
        if (!explicitValue || !*explicitValue) settings.*host.field = host.value;
    }
    // The address's scheme says how the payment host speaks, unless the user said it.
    if (const char* ssl = std::getenv("RAVO_PAY_HOST_SSL"); !ssl || !*ssl) settings.payHostSsl = payHostSsl;
    if (keys) {
        settings.desKeyBusiness = keys->business;
        settings.desKeyPay = keys->pay;
        settings.desKeyWeb = keys->web;
    }
}

}  // namespace ravo::shell
