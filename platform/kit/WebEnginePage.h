#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/Geometry.h"
#include "kit/WebViewDelegate.h"
#include "net/Error.h"
#include "net/Request.h"

namespace gfx {
class Image;
}

namespace kit {

class WebEngineBackend;

// One page of the web engine, driven from the main thread: an engine view in a window of its
// own that is never on screen, sized as the web view that shows it. Every call returns at once
// (but evaluate) and the engine answers through `Events`, always on the main run loop.
//
// Navigations the page starts (links, forms, scripts, each redirect hop) wait for `decide`;
// a load the app asked for through load() or loadHTML() has been decided already. Before an
// allowed navigation to a web address the page takes the shared cookie store's cookies for it
// (the store is the one record of cookies: a cookie it no longer holds is dropped from the
// engine too); after each load the cookies the page's site holds go back into the store.
class WebEnginePage {
public:
    struct Events {
        std::function<bool(const net::Request&, WebViewNavigationType)> decide;
        std::function<void()> started;
        // The page shown (its address after redirects), its title, and the page behind it.
        std::function<void(const net::Request&, const std::string&, const std::optional<net::Request>&)> finished;
        std::function<void(const net::Error&)> failed;
        // A picture of the document at the view's width (its top, when the document is very
        // long) and the document's height.
        std::function<void(std::shared_ptr<const gfx::Image>, double)> painted;
        // After a click: whether the element with the focus now takes typing.
        std::function<void(bool)> editing;
    };

    // None (and `why`) when the engine cannot run here.
    static std::shared_ptr<WebEnginePage> create(Events events, std::string* why);
    ~WebEnginePage();
    WebEnginePage(const WebEnginePage&) = delete;
    WebEnginePage& operator=(const WebEnginePage&) = delete;

    void resize(Size size);
    void load(const net::Request& request);
    void loadHTML(const std::string& html, const net::URL& base);
    void reload();
    void goBack();

    // Runs `script` in the page and waits for its result as text ("" for undefined, null, an
    // error, or no answer within `timeoutSeconds`: a looping script does not hold the app).
    std::string evaluate(const std::string& script, double timeoutSeconds = 2.0);
    // Runs `script` without waiting for it, then paints again.
    void run(const std::string& script);
    // A click at a point of the document (points from its top left), as a finger's tap; then
    // says whether the page is editing and paints again.
    void click(Point at);
    // Paints again soon: after a tap, typing or a script the page may have changed.
    void repaintSoon();

    struct Slot;  // the engine's page, reached on the engine's thread

private:
    WebEnginePage(WebEngineBackend& backend, std::shared_ptr<Slot> slot) : backend_(backend), slot_(std::move(slot)) {}
    // Runs `task` with the engine's page on the engine's thread.
    void withPage(std::function<void(Slot&)> task);

    WebEngineBackend& backend_;
    std::shared_ptr<Slot> slot_;
};

// `text` as a script string literal.
std::string javaScriptString(const std::string& text);

}  // namespace kit
