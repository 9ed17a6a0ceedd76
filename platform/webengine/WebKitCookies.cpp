/*
 * Moves cookies between WebKit's cookie manager and the app's store. A take reads what the engine
 * holds for an address, gives the store what the page set, then deletes the engine's cookies and
 * adds the store's in their place. A giveBack only copies from the engine to the store. Both
 * record what they exchanged in one shared set, by which a later take tells a cookie the page set
 * from one the store has dropped. Each step starts in the answer to the one before.
 */
#include "platform/webengine/WebKitCookies.h"

#include <algorithm>
#include <memory>
#include <set>

#include "platform/webengine/WebKitAsync.h"

namespace webengine {

namespace {

using Cookie = kit::WebEngineBackend::Cookie;

std::string sameSiteName(SoupSameSitePolicy policy) {
    switch (policy) {
        case SOUP_SAME_SITE_POLICY_NONE:
            return "None";
        case SOUP_SAME_SITE_POLICY_LAX:
            return "Lax";
        case SOUP_SAME_SITE_POLICY_STRICT:
            return "Strict";
    }
    return {};
}

Cookie fromSoup(SoupCookie* cookie) {
    GDateTime* expires = soup_cookie_get_expires(cookie);
    // An expiry of -1 marks a session cookie; toSoup reads a negative expiry the same way.
    return {soup_cookie_get_domain(cookie),
            soup_cookie_get_path(cookie),
            soup_cookie_get_name(cookie),
            soup_cookie_get_value(cookie),
            expires ? static_cast<double>(g_date_time_to_unix(expires)) : -1,
            static_cast<bool>(soup_cookie_get_http_only(cookie)),
            static_cast<bool>(soup_cookie_get_secure(cookie)),
            sameSiteName(soup_cookie_get_same_site_policy(cookie))};
}

// The caller owns the result and frees it with soup_cookie_free.
SoupCookie* toSoup(const Cookie& cookie) {
    int maxAge = -1;  // a session cookie
    if (cookie.expires >= 0) {
        const double left = cookie.expires - static_cast<double>(g_get_real_time()) / 1e6;
        // At least 1, since libsoup takes 0 as already expired and -1 as a session cookie; at most
        // 1e9, which fits an int. An expiry 100 seconds past gives -100 and becomes 1; one 3600.5
        // seconds ahead becomes 3600.
        maxAge = static_cast<int>(std::clamp(left, 1.0, 1e9));
    }
    SoupCookie* soup = soup_cookie_new(cookie.name.c_str(), cookie.value.c_str(), cookie.domain.c_str(),
                                       cookie.path.empty() ? "/" : cookie.path.c_str(), maxAge);
    soup_cookie_set_http_only(soup, cookie.httpOnly);
    soup_cookie_set_secure(soup, cookie.secure);
    if (cookie.sameSite == "None") soup_cookie_set_same_site_policy(soup, SOUP_SAME_SITE_POLICY_NONE);
    if (cookie.sameSite == "Lax") soup_cookie_set_same_site_policy(soup, SOUP_SAME_SITE_POLICY_LAX);
    if (cookie.sameSite == "Strict") soup_cookie_set_same_site_policy(soup, SOUP_SAME_SITE_POLICY_STRICT);
    return soup;
}

// A cookie as it was when the engine and the app's store last agreed on it.
std::string identity(const Cookie& cookie) {
    // The value is part of it, so a cookie the page changes from 1 to 2 counts as new.
    return cookie.domain + '\n' + cookie.path + '\n' + cookie.name + '\n' + cookie.value;
}

// The cookies the engine and the store have agreed on (the engine's thread only).
std::set<std::string>& matched() {
    // One set for all WebKitCookies objects: what one of them recorded holds for the others.
    static std::set<std::string> cookies;
    return cookies;
}

}  // namespace

void WebKitCookies::take(const std::string& uri, std::function<void()> done) const {
    WebKitCookieManager* manager = manager_;
    webkit_cookie_manager_get_cookies(
        manager, uri.c_str(), nullptr, onAsync,
        then([manager, keep = keep_, cookiesFor = cookiesFor_, uri, done](GObject* source, GAsyncResult* result) {
            g_autoptr(GError) error = nullptr;
            GList* held = webkit_cookie_manager_get_cookies_finish(WEBKIT_COOKIE_MANAGER(source), result, &error);
            for (GList* item = held; item; item = item->next) {
                const Cookie cookie = fromSoup(static_cast<SoupCookie*>(item->data));
                // A matched cookie is not kept again: if the store dropped it since, keeping it
                // would bring it back. It goes with the deletions below and returns only if
                // cookiesFor names it.
                if (!matched().count(identity(cookie))) keep(cookie);
            }
            // Asked after the keep calls, so that the answer can include what the page has just
            // set.
            const auto ours = cookiesFor(uri);
            for (const auto& cookie : ours) matched().insert(identity(cookie));
            // Holds copies of the cookies and of done, because it may run long after this callback
            // has returned.
            auto add = [manager, ours, done] {
                auto step = countdown(static_cast<int>(ours.size()), done);
                for (const auto& cookie : ours) {
                    SoupCookie* soup = toSoup(cookie);
                    webkit_cookie_manager_add_cookie(manager, soup, nullptr, onAsync,
                                                     then([step](GObject* source, GAsyncResult* result) {
                                                         g_autoptr(GError) error = nullptr;
                                                         webkit_cookie_manager_add_cookie_finish(
                                                             WEBKIT_COOKIE_MANAGER(source), result, &error);
                                                         step();
                                                     }));
                    soup_cookie_free(soup);
                }
            };
            // The deletions must be answered before the first cookie is added, or a late one could
            // remove a new cookie of the same name, domain and path. With nothing held, as after a
            // failed read, add runs at once.
            auto step = countdown(static_cast<int>(g_list_length(held)), add);
            for (GList* item = held; item; item = item->next) {
                webkit_cookie_manager_delete_cookie(manager, static_cast<SoupCookie*>(item->data), nullptr, onAsync,
                                                    then([step](GObject* source, GAsyncResult* result) {
                                                        g_autoptr(GError) error = nullptr;
                                                        webkit_cookie_manager_delete_cookie_finish(
                                                            WEBKIT_COOKIE_MANAGER(source), result, &error);
                                                        // A failed deletion counts as well; otherwise the
                                                        // countdown would never reach zero and done would
                                                        // not run.
                                                        step();
                                                    }));
            }
            g_list_free_full(held, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
        }));
}

void WebKitCookies::giveBack(const std::string& uri, std::function<void()> done) const {
    webkit_cookie_manager_get_cookies(
        manager_, uri.c_str(), nullptr, onAsync, then([keep = keep_, done](GObject* source, GAsyncResult* result) {
            g_autoptr(GError) error = nullptr;
            GList* held = webkit_cookie_manager_get_cookies_finish(WEBKIT_COOKIE_MANAGER(source), result, &error);
            for (GList* item = held; item; item = item->next) {
                const Cookie cookie = fromSoup(static_cast<SoupCookie*>(item->data));
                keep(cookie);
                // Recorded so that, if the store drops this cookie later, the next take deletes it
                // from the engine instead of keeping it anew.
                matched().insert(identity(cookie));
            }
            g_list_free_full(held, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
            done();
        }));
}

}  // namespace webengine
