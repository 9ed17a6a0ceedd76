#pragma once

#include <webkit2/webkit-web-extension.h>

#include <map>
#include <string>
#include <utility>

namespace webengine {

// In the engine's web process: one page's requests held for the app. The app names, before it lets
// a navigation go, the address and method whose next document request is to wait; that request goes
// to the app's holder instead, saying whether it loads the whole view or a frame, which only the
// engine knows here. Each navigation let go first ends the hold of its own address and method: a hold
// whose navigation never sent its request (replaced before it was let go) takes no other's. As the
// whole view begins a held navigation's load, the app hears so before the engine tells it a load
// began.
class HeldRequests {
public:
    HeldRequests(WebKitWebPage* page, std::string holder);

    static void attach(WebKitWebPage* page, const std::string& holder);

private:
    struct Hold {
        std::string token;
        bool wholeViewOnly;
    };
    static gboolean sendRequest(WebKitWebPage*, WebKitURIRequest* request, WebKitURIResponse* redirected,
                                gpointer self);
    static gboolean messageReceived(WebKitWebPage*, WebKitUserMessage* message, gpointer self);
    static void addressChanged(WebKitWebPage*, GParamSpec*, gpointer self);
    void reroute(WebKitURIRequest* request);

    WebKitWebPage* page_;
    std::string holder_;
    std::map<std::pair<std::string, std::string>, Hold> holds_;  // by address and method
};

}  // namespace webengine
