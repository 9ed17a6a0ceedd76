#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/Geometry.h"
#include "kit/WebEngineBackend.h"
#include "kit/WebViewDelegate.h"
#include "net/Error.h"
#include "net/Request.h"

namespace gfx {
class Image;
}

namespace kit {

// One page of the web engine, driven from the main thread: an engine view in a window of its
// own that is never on screen, sized as the web view that shows it, scrolling its own document.
// Every call returns at once (but evaluate) and the engine answers through `Events`, always on
// the main run loop. Calls made while the engine starts wait for it; when it cannot run here,
// each navigation fails with the reason.
//
// Navigations the page or its frames start (links, forms, scripts, each redirect hop) wait for
// `decide`, a frame's with the page's address as its request's mainDocumentURL (one the page
// started before the engine heard of a goBack is refused without asking: none takes the back's
// place);
// a load the app asked for through load() or loadHTML() has been decided already. Before an
// allowed navigation to a web address the page takes the shared cookie store's cookies for it
// (the store is the one record of cookies: a cookie it no longer holds is dropped from the
// engine too); after each load the cookies the page's site holds go back into the store.
class WebEnginePage {
public:
    struct Events {
        std::function<bool(const net::Request&, WebViewNavigationType)> decide;
        std::function<void()> started;
        // A new page has arrived: the last picture is of a page no longer there. `reloaded`: the page
        // before brought it itself, without the user, at its own address.
        std::function<void(bool reloaded)> committed;
        // The page shown (its address after redirects), its HTTP status, its title, and the page
        // behind it.
        std::function<void(const net::Request&, int, const std::string&, const std::optional<net::Request>&)> finished;
        std::function<void(const net::Error&)> failed;
        // Where 返回 goes now: none when nowhere.
        std::function<void(const std::optional<net::Request>&)> backChanged;
        // A picture of the viewport and where it shows the document.
        std::function<void(std::shared_ptr<const gfx::Image>, const WebEngineBackend::Viewport&)> painted;
        // After a click: the field with the focus, or none when the element with the focus takes no
        // typing.
        std::function<void(const std::optional<WebEngineBackend::Field>&)> editing;
        // A script's alert, confirm or prompt of the page at `address`; the script waits for the answer.
        std::function<void(const std::string& address, WebEngineBackend::DialogKind,
                           const std::string& message, const std::string& defaultText,
                           std::function<void(bool accepted, const std::string& text)> answer)>
            dialog;
    };

    static std::shared_ptr<WebEnginePage> create(Events events);
    ~WebEnginePage();
    WebEnginePage(const WebEnginePage&) = delete;
    WebEnginePage& operator=(const WebEnginePage&) = delete;

    void resize(Size size);
    // Asked while `decide` answers a navigation of the page's own, the load takes its place and
    // counts as the page's.
    void load(const net::Request& request);
    void loadHTML(const std::string& html, const net::URL& base);
    void reload();
    void goBack();

    // Runs `script` in the page and waits for its result as text ("" for undefined, null, an
    // error, or no answer within `timeoutSeconds`: a looping script does not hold the app).
    std::string evaluate(const std::string& script, double timeoutSeconds = 2.0);
    // Runs `script` in the page and hands its result to `answer` on the main run loop, without
    // waiting for it ("" as above; no answer at all once the page has gone).
    void evaluate(const std::string& script, std::function<void(const std::string&)> answer);
    // Runs `script` without waiting for it, then paints again.
    void run(const std::string& script);
    // A click at a point of the document (points from its top left), as a finger's tap, made where
    // the app shows the viewport at `viewport`; then says whether the page is editing and paints again.
    void click(Point at, Point viewport);
    // Scrolls the viewport to this point of the document; the paints that follow carry `serial`.
    void scrollTo(Point offset, unsigned serial);
    void setScalesPageToFit(bool scales);
    // Paints again soon: after a tap, typing or a script the page may have changed.
    void repaintSoon();
    // The page's later dialogs are answered at once, until another page arrives.
    void refuseDialogs();

    struct Slot;   // the engine's page, reached on the engine's thread
    struct Asking;  // what the app and the engine know of the page's navigations being asked

private:
    WebEnginePage(std::shared_ptr<Slot> slot, std::shared_ptr<Asking> asking,
                  std::function<void(const net::Error&)> failed)
        : slot_(std::move(slot)), asking_(std::move(asking)), failed_(std::move(failed)) {}
    // Runs `task` with the engine's page on the engine's thread.
    void withPage(std::function<void(Slot&)> task);
    // A navigation: without the engine, it fails with the reason.
    void navigateWith(std::function<void(Slot&)> task);

    std::shared_ptr<Slot> slot_;
    std::shared_ptr<Asking> asking_;
    std::function<void(const net::Error&)> failed_;
};

// `text` as a script string literal.
std::string javaScriptString(const std::string& text);

}  // namespace kit
