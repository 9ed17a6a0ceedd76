#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/WebEngineBackend.h"

namespace webengine {

// Keeps the engine's cookies and the app's cookie store in step, every attribute included
// (HttpOnly, Secure, expiry, domain, path, SameSite), on the engine's thread.
class WebKitCookies {
public:
    using Events = kit::WebEngineBackend::Events;

    WebKitCookies(WebKitCookieManager* manager, const Events& events)
        : manager_(manager), keep_(events.keepCookie), cookiesFor_(events.cookiesFor) {}

    // Makes the engine's cookies for `uri` the app's, then runs `done`. The app's store is the one
    // record: a cookie the page set since the engine last matched the store goes into the store
    // first; one the store dropped since (a user signed out) goes from the engine.
    void take(const std::string& uri, std::function<void()> done) const;
    // The cookies the page's site holds now go into the app's store.
    void giveBack(const std::string& uri, std::function<void()> done) const;

private:
    WebKitCookieManager* manager_;
    // Copies: an answer of the engine may come after the page has gone.
    std::function<void(const kit::WebEngineBackend::Cookie&)> keep_;
    std::function<std::vector<kit::WebEngineBackend::Cookie>(const std::string&)> cookiesFor_;
};

}  // namespace webengine
