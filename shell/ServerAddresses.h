#pragma once

#include <optional>
#include <string>

#include "devserver/DesKeys.h"

namespace devserver {
class DevServer;
}

namespace ravo {
struct Settings;
}

namespace ravo::shell {

// Where the client finds the agency's side: the business API, the payment host, the web hosts
// (booking, main, web site, mobile, payment pages, tour share), the WeChat open API and the
// images (whose addresses come inside the replies, so the app needs no setting for them).
struct ServerAddresses {
    std::string businessApiBase;  // "http://127.0.0.1:PORT", no trailing "/"
    std::string payHost;          // "127.0.0.1:PORT"
    bool payHostOverTls = true;   // the payment host speaks HTTPS
    std::string webHost;          // "127.0.0.1:PORT"
    std::string webScheme = "http";
    std::string weChatApiBase;
    std::string imagesBase;  // "http://127.0.0.1:PORT"; pictures are "/img/<name>"
    // The server's key texts when it says them (embedded); none: the client's own settings.
    std::optional<devserver::DesKeys> keys;

    // The embedded fixture servers, one port a role.
    static ServerAddresses of(const devserver::DevServer& server);
    // Every role at one address, as the stand-alone fixture server serves them by default:
    // "http(s)://host[:port]" with at most "/" after it. None for anything else.
    static std::optional<ServerAddresses> atBaseUrl(const std::string& url);

    // Points the hosts (and the keys, when known) of `settings` here, except the hosts whose
    // RAVO_* variable is set: a host the user set explicitly stays where the user pointed it.
    void applyTo(Settings& settings) const;
};

}  // namespace ravo::shell
