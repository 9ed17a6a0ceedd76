/*
 * Decides whether a web address belongs to the agency, stores the session's cookies for it if so,
 * and masks addresses for the log. `setWebSessionCookies` asks `isAgencyAddress` before it builds
 * any cookie, so the user id and token are not stored for other hosts. Configured hosts are
 * compared with their port, the cookie domain without one.
 */
#include "parts/WebSession.h"

#include <algorithm>
#include <optional>

#include "api/RVClient.h"
#include "foundation/Conversion.h"
#include "foundation/Settings.h"
#include "net/Cookie.h"
#include "net/CookieStore.h"
#include "net/URL.h"
#include "net/URLCache.h"
#include "sys/Bundle.h"
#include "sys/Device.h"
#include "sys/Text.h"

namespace ravo {

std::string hostPortOf(const net::URL& url) {
    std::string hostPort = sys::lowercase(url.host());
    if (url.port()) hostPort += ":" + std::to_string(*url.port());
    return hostPort;
}

namespace {

std::optional<std::string> businessHost() {
    const auto url = net::URL::fromString(Settings::current().businessApiBase);
    if (!url || url->host().empty()) return std::nullopt;
    return hostPortOf(*url);
}

bool underCookieDomain(const std::string& host) {
    std::string domain = sys::lowercase(Settings::current().cookieDomain);
    if (!domain.empty() && domain.front() == '.') domain.erase(0, 1);
    // An empty domain has to match nothing; without this line any host ending in a dot would pass
    // the test below.
    if (domain.empty()) return false;
    // The dot is part of the comparison: for the domain "a.b", the hosts "a.b" and "x.a.b" match
    // but "xa.b" does not.
    return host == domain || (host.size() > domain.size() && host.ends_with("." + domain));
}

}  // namespace

bool isAgencyAddress(const std::string& address) {
    const auto url = net::URL::fromString(address);
    // Refusing an address without a host here also keeps it from matching a configured host that
    // is empty.
    if (!url || url->host().empty()) return false;
    const std::string hostPort = hostPortOf(*url);
    const Settings& settings = Settings::current();
    const std::string configured[] = {settings.payHost,     settings.bookingWebHost, settings.mainWebHost,
                                      settings.webSiteHost, settings.mobileWebHost,  settings.payWebHost};
    const bool named = std::any_of(std::begin(configured), std::end(configured),
                                   [&](const std::string& host) { return sys::lowercase(host) == hostPort; });
    // When no business host can be read, the empty optional equals no text, so that test is simply
    // false.
    return named || businessHost() == hostPort || underCookieDomain(sys::lowercase(url->host()));
}

void setWebSessionCookies(const std::string& address) {
    // The cache is emptied and the store attached for every address; only the cookies depend on
    // whose address it is.
    net::URLCache::shared()->removeAllCachedResponses();
    const auto client = RVClient::shareInstance();
    client->storage = net::CookieStore::shared();
    const auto url = net::URL::fromString(address);
    if (!url || !isAgencyAddress(address)) return;
    const std::string appUser = "userId=" + formatted(client->UserID) + "&token=" + formatted(client->RavoToken) +
                                "&phoneVersion=" + sys::Bundle::shortVersionString();
    const char* source = sys::Device::facts().idiom == sys::Idiom::Pad ? "ipad" : "iphone";
    const std::pair<const char*, std::string> values[] = {
        {"rvmSource", source}, {"appUser", appUser}, {"domain", Settings::current().cookieDomain}};
    for (const auto& [name, value] : values) {
        if (auto cookie = net::Cookie::make({url->host(), url->path(), name, value, std::nullopt}))
            client->storage->setCookie(*cookie);
    }
}

std::string maskedQuery(const std::string& query) {
    std::string masked;
    bool first = true;
    for (const auto& pair : sys::componentsSeparatedBy(query, "&")) {
        const std::string name = pair.substr(0, pair.find('='));
        const std::string lower = sys::lowercase(name);
        // Names are compared without regard to case but written as they came: "T=abc&id=7" becomes
        // "T=******&id=7". A bare "t" without "=" is masked as well.
        masked += (first ? "" : "&") + (lower == "t" || lower == "userid" ? name + "=******" : pair);
        first = false;
    }
    return masked;
}

std::string maskedAddress(const std::string& address) {
    const auto question = address.find('?');
    // Without a "?" the text comes back unchanged, so a bare query has to go to `maskedQuery`.
    if (question == std::string::npos) return address;
    return address.substr(0, question + 1) + maskedQuery(address.substr(question + 1));
}

}  // namespace ravo
