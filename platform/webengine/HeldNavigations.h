#pragma once

#include <webkit2/webkit2.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/webengine/NavigationHolder.h"

namespace webengine {

// A page's navigations whose place the view could not tell: its web process holds each one's request
// at the holder, which hears where it loads, until the navigation is decided there. A held navigation
// of the whole view has begun its load by then: its start is told once it is let go, and a load let
// go no further is not told at all. Lives on the engine's thread with its view.
class HeldNavigations {
public:
    // `started` tells the start of a held load let go.
    HeldNavigations(WebKitWebView* view, NavigationHolder& holder, std::function<void()> started);
    ~HeldNavigations();
    HeldNavigations(const HeldNavigations&) = delete;
    HeldNavigations& operator=(const HeldNavigations&) = delete;

    // Whether the page's web process holds requests: it has said so, and still runs.
    bool canHold() const { return ready_; }
    // What the page's web process says; false for what is not of held requests.
    bool processSaid(WebKitUserMessage* message);
    void processEnded();

    // Before a navigation is let go: no hold of its address and method takes its request.
    void letGo(const std::string& uri, const std::string& method);
    // The next document request of `uri` by `method` waits at the holder until `arrived` answers it; one
    // that is not a GET (a frame's entry that answered a form, brought back) goes on by GET. With
    // `wholeViewOnly`, one for a frame goes on at once (it was decided as a frame's already).
    void hold(const std::string& uri, const std::string& method, bool wholeViewOnly,
              NavigationHolder::Arrival arrived);
    // A new page has arrived: the holds of the one before come to nothing.
    void pageChanged();
    // For a redirect to `uri`: whether it sends a held request on, decided already, and whether that
    // loads the whole view.
    std::optional<bool> takeRelease(const std::string& uri);

    // The engine begins a load of the whole view: whether its start is told now.
    bool startTold();
    // Whether the failure of the load at `uri` is told: not a held load's that was never told started.
    bool failureTold(const std::string& uri);
    // The address a load stands for: a held request's own, for the holder's address.
    std::string standsFor(const std::string& uri) const;
    bool isHolderAddress(const std::string& uri) const;

private:
    // Shared with the answers, which may come after the page has gone.
    struct State {
        std::function<void()> started;
        // The held requests sent on, each until its redirect is asked about.
        std::deque<std::pair<std::string, bool>> released;
        // The held load of the whole view whose start is not told, and whether the engine has begun it;
        // one begun and never let go, whose failure is not told either.
        std::string untold;
        bool begun = false;
        std::string withheld;
        // The held navigations decided (let go or not) by token: the holder may hear of a load before
        // the page's process has said the whole view begins it.
        std::map<std::string, bool> decided;
        void decide(const std::string& token, bool allowed);
    };

    WebKitWebView* view_;
    NavigationHolder& holder_;
    bool ready_ = false;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace webengine
