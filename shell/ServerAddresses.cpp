#include "shell/ServerAddresses.h"

#include "devserver/DevServer.h"
#include "foundation/Settings.h"
#include "net/URL.h"

namespace ravo::shell {

ServerAddresses ServerAddresses::of(const devserver::DevServer& server) {
    ServerAddresses addresses;
    addresses.businessApiBase = server.baseUrl(devserver::Role::Business);
    addresses.payHost = server.hostPort(devserver::Role::PayHost);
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
    const bool ipv6 = url->host().find(':') != std::string::npos;
    std::string hostPort = ipv6 ? "[" + url->host() + "]" : url->host();
    if (url->port()) hostPort += ":" + std::to_string(*url->port());
    ServerAddresses addresses;
    addresses.businessApiBase = url->scheme() + "://" + hostPort;
    addresses.payHost = hostPort;
    addresses.webHost = hostPort;
    addresses.webScheme = url->scheme();
    addresses.weChatApiBase = addresses.imagesBase = addresses.businessApiBase;
    return addresses;
}

void ServerAddresses::applyTo(Settings& settings) const {
    settings.businessApiBase = businessApiBase;
    settings.payHost = payHost;
    settings.bookingWebHost = settings.mainWebHost = settings.webSiteHost = webHost;
    settings.mobileWebHost = settings.payWebHost = settings.tourShareHost = webHost;
    settings.bookingWebBase = settings.mainWebBase = webScheme + "://" + webHost + "/";
    settings.weChatApiBase = weChatApiBase;
    if (keys) {
        settings.desKeyBusiness = keys->business;
        settings.desKeyPay = keys->pay;
        settings.desKeyWeb = keys->web;
    }
}

}  // namespace ravo::shell
