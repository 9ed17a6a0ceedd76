#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/Cookie.h"
#include "net/URL.h"

namespace net {

// A cookie store: the shared one that web pages use, or a private one (each session holder has
// its own until it switches to the shared store). Safe to use from any thread; requests read it
// on their worker thread.
//
// Decisions: stores live in memory only (the system sets session cookies alone); there is no
// main-document policy, cookies are always accepted for their own site; expired cookies are
// neither listed nor sent.
class CookieStore {
public:
    static std::shared_ptr<CookieStore> shared();
    static std::shared_ptr<CookieStore> create();

    // Stores `cookie`, replacing the one of the same name, domain and path (which keeps its place
    // in the sending order). A cookie that has already expired removes that one instead.
    void setCookie(const Cookie& cookie);
    // Stores, in order, each cookie whose domain covers the host of `url`: an address cannot set
    // cookies for another site.
    void setCookies(const std::vector<Cookie>& cookies, const URL& url);
    void deleteCookie(const Cookie& cookie);

    // Every cookie, in the order first stored.
    std::vector<Cookie> cookies() const;
    // The cookies a request to `url` carries: domain and path match (a secure cookie only over
    // https), longer paths first, then in the order first stored.
    std::vector<Cookie> cookiesForURL(const URL& url) const;
    // "name=value; name=value" of cookiesForURL, empty when none match.
    std::string cookieHeaderForURL(const URL& url) const;

private:
    CookieStore() = default;

    struct Entry {
        Cookie cookie;
        std::uint64_t order;
    };

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace net
