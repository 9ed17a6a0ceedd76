#pragma once

#include <optional>
#include <string>

#include "net/URL.h"

namespace net {

// One cookie. A domain starting with "." also covers every host under it; any other domain
// covers that host alone. A cookie without an expiry date is a session cookie.
class Cookie {
public:
    struct Properties {
        std::string domain;
        std::string path;
        std::string name;
        std::string value;
        std::optional<double> expiresDate;  // seconds since 1970 on sys::Clock
        bool httpOnly = false;  // hidden from pages' scripts
        bool secure = false;    // sent over https only
        std::string sameSite{};  // "None", "Lax", "Strict", or "" when the server named none
    };

    // None without a domain or a name. Decision: also none when the name or value holds a control
    // character or ";" (or the name "=" or a space), which could not travel in a "Cookie" field and
    // would let a value add header fields. An empty path means "/".
    static std::optional<Cookie> make(const Properties& properties);

    const std::string& domain() const { return domain_; }
    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }
    const std::string& value() const { return value_; }
    const std::optional<double>& expiresDate() const { return expiresDate_; }
    bool isSessionOnly() const { return !expiresDate_; }
    bool httpOnly() const { return httpOnly_; }
    bool secure() const { return secure_; }
    const std::string& sameSite() const { return sameSite_; }

    // Same name, domain and path: one replaces the other in a store.
    bool sameIdentity(const Cookie& other) const;
    bool domainMatches(const std::string& host) const;
    bool pathMatches(const std::string& requestPath) const;
    bool isExpired(double now) const { return expiresDate_ && *expiresDate_ <= now; }

private:
    Cookie() = default;

    std::string domain_;
    std::string path_;
    std::string name_;
    std::string value_;
    std::optional<double> expiresDate_;
    bool httpOnly_ = false;
    bool secure_ = false;
    std::string sameSite_;
};

}  // namespace net
