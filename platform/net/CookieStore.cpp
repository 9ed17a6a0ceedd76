/*
 * Keeps cookies in memory behind one mutex and selects those that a request should carry.
 * setCookie() holds at most one entry per identity, and cookieHeaderForURL() formats what
 * cookiesForURL() has filtered and sorted. Expired entries are filtered out on reading rather than
 * erased, so they stay until the same identity is set or deleted.
 */
#include "net/CookieStore.h"

#include <algorithm>
#include <cctype>

#include "sys/Clock.h"

namespace net {

std::shared_ptr<CookieStore> CookieStore::shared() {
    // Never destroyed: request workers may still read it while the process exits.
    static auto* store = new std::shared_ptr<CookieStore>(create());
    return *store;
}

std::shared_ptr<CookieStore> CookieStore::create() {
    // The constructor is private, which std::make_shared could not call.
    return std::shared_ptr<CookieStore>(new CookieStore());
}

void CookieStore::setCookie(const Cookie& cookie) {
    std::lock_guard lock(mutex_);
    auto same = std::find_if(entries_.begin(), entries_.end(),
                             [&](const Entry& entry) { return entry.cookie.sameIdentity(cookie); });
    if (cookie.isExpired(sys::now())) {
        if (same != entries_.end()) entries_.erase(same);
    } else if (same != entries_.end()) {
        // Only the cookie is replaced; the entry keeps its order number and its place in the
        // vector.
        same->cookie = cookie;
    } else {
        // Appending with a rising number keeps the vector itself in the order first stored, which
        // cookies() returns without sorting.
        entries_.push_back({cookie, nextOrder_++});
    }
}

void CookieStore::setCookies(const std::vector<Cookie>& cookies, const URL& url) {
    for (const auto& cookie : cookies) {
        // setCookie() takes the mutex for each cookie, so it must not be held here: std::mutex is
        // not recursive. Another thread may see the list partly stored.
        if (cookie.domainMatches(url.host())) setCookie(cookie);
    }
}

void CookieStore::deleteCookie(const Cookie& cookie) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const Entry& entry) { return entry.cookie.sameIdentity(cookie); });
}

std::vector<Cookie> CookieStore::cookies() const {
    double now = sys::now();
    std::lock_guard lock(mutex_);
    std::vector<Cookie> out;
    for (const auto& entry : entries_) {
        if (!entry.cookie.isExpired(now)) out.push_back(entry.cookie);
    }
    return out;
}

std::vector<Cookie> CookieStore::cookiesForURL(const URL& url) const {
    if (url.host().empty()) return {};
    // An address without a path asks for the root, so cookies for "/" still match.
    std::string requestPath = url.percentEncodedPath().empty() ? "/" : url.percentEncodedPath();
    double now = sys::now();
    std::string scheme = url.scheme();
    // Lowered so that "HTTPS" also counts as a secure request.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool secureRequest = scheme == "https";
    std::vector<Entry> matching;
    {
        // Matches are copied under the lock, which leaves the sorting and the result independent
        // of later changes to the store.
        std::lock_guard lock(mutex_);
        for (const auto& entry : entries_) {
            const Cookie& cookie = entry.cookie;
            if (!cookie.isExpired(now) && cookie.domainMatches(url.host()) && cookie.pathMatches(requestPath) &&
                (!cookie.secure() || secureRequest)) {
                matching.push_back(entry);
            }
        }
    }
    std::stable_sort(matching.begin(), matching.end(), [](const Entry& a, const Entry& b) {
        // A cookie for "/docs" goes before one for "/", even if it was stored later; equal lengths
        // fall back to the storing order.
        if (a.cookie.path().size() != b.cookie.path().size())
            return a.cookie.path().size() > b.cookie.path().size();
        return a.order < b.order;
    });
    std::vector<Cookie> out;
    for (auto& entry : matching) out.push_back(std::move(entry.cookie));
    return out;
}

std::string CookieStore::cookieHeaderForURL(const URL& url) const {
    std::string header;
    for (const auto& cookie : cookiesForURL(url)) {
        if (!header.empty()) header += "; ";
        header += cookie.name() + "=" + cookie.value();
    }
    return header;
}

}  // namespace net
