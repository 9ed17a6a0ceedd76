/*
 * Builds cookies from checked properties and decides which hosts and paths they apply to. make()
 * is the way to a new cookie, and it guarantees a non-empty domain and path, which the matching
 * methods depend on when they read the domain's first and the path's last character.
 */
#include "net/Cookie.h"

#include <strings.h>

#include <algorithm>

namespace net {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool fitsInCookieField(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char ch) {
        // Without the cast, bytes from 0x80 up could be negative where char is signed and be
        // refused as control characters.
        auto c = static_cast<unsigned char>(ch);
        return c < 0x20 || c == 0x7F || c == ';';
    });
}

}  // namespace

std::optional<Cookie> Cookie::make(const Properties& properties) {
    const auto& name = properties.name;
    if (properties.domain.empty() || properties.domain == "." || name.empty()) return std::nullopt;
    if (!fitsInCookieField(name) || !fitsInCookieField(properties.value) ||
        name.find_first_of("= ") != std::string::npos || !fitsInCookieField(properties.domain) ||
        !fitsInCookieField(properties.path)) {
        return std::nullopt;
    }
    Cookie cookie;
    cookie.domain_ = properties.domain;
    cookie.path_ = properties.path.empty() ? "/" : properties.path;
    cookie.name_ = name;
    cookie.value_ = properties.value;
    cookie.expiresDate_ = properties.expiresDate;
    cookie.httpOnly_ = properties.httpOnly;
    cookie.secure_ = properties.secure;
    cookie.sameSite_ = properties.sameSite;
    return cookie;
}

bool Cookie::sameIdentity(const Cookie& other) const {
    // Only the domain ignores case. Its leading dot counts, so ".example.com" and "example.com"
    // are two identities.
    return name_ == other.name_ && path_ == other.path_ && equalsIgnoringCase(domain_, other.domain_);
}

bool Cookie::domainMatches(const std::string& host) const {
    if (domain_.front() != '.') return equalsIgnoringCase(domain_, host);
    std::string_view bare = std::string_view(domain_).substr(1);
    if (equalsIgnoringCase(bare, host)) return true;
    return host.size() > domain_.size() &&
           equalsIgnoringCase(std::string_view(host).substr(host.size() - domain_.size()), domain_);
}

// RFC 6265 section 5.1.4.
bool Cookie::pathMatches(const std::string& requestPath) const {
    if (requestPath.compare(0, path_.size(), path_) != 0) return false;
    // The prefix must end at a segment boundary: "/docs" matches "/docs" and "/docs/a" but not
    // "/docsearch". The size test comes first, so the index is read only when the request path is
    // longer.
    return requestPath.size() == path_.size() || path_.back() == '/' || requestPath[path_.size()] == '/';
}

}  // namespace net
