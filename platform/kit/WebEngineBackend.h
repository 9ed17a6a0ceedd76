#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/WebViewDelegate.h"

typedef struct _cairo_surface cairo_surface_t;

namespace kit {

// The web engine's side of the web view, in a module of its own (libravo_webengine.so) that
// kit::WebEngine loads when the first page is shown: the engine's libraries are large, and a
// program that shows no page never loads them. Only plain types cross: the module links none of
// the platform's libraries.
//
// Everything here runs on the engine's thread (which the backend starts), callbacks included;
// kit::WebEnginePage carries what it hears to the main run loop.
class WebEngineBackend {
public:
    struct Cookie {
        std::string domain;
        std::string path;
        std::string name;
        std::string value;
        double expires = -1;  // seconds since 1970; negative: a session cookie
        bool httpOnly = false;
        bool secure = false;
        std::string sameSite;  // "None", "Lax", "Strict", or "" when the cookie names none
    };

    // Where the page shows: its document's size and the viewport's offset in it, in points.
    struct Viewport {
        double documentWidth = 0;
        double documentHeight = 0;
        double x = 0;
        double y = 0;
        // The last scroll the app asked for (scrollTo) that the page has taken.
        unsigned scrollSerial = 0;
        // Whether the element with the focus takes typing.
        bool editing = false;
        // Points per CSS pixel: below 1 for a page scaled to fit.
        double zoom = 1;
    };

    // A field that takes typing, as the keyboard reads it: its input mode and type, lower case.
    struct Field {
        std::string inputMode;
        std::string type;
    };

    // `Leave`: the page's question before it is left for a navigation (its beforeunload), a confirm.
    enum class DialogKind { Alert, Confirm, Prompt, Leave };

    // What a page tells. `work` counts engine work still to report (+1 begun, -1 ended).
    struct Events {
        // A navigation waits for the answer, which may come later from any thread. `pageURI`: for a
        // frame's navigation, the address of the page it is in; "" for the page's own.
        std::function<void(const std::string& uri, const std::string& method, WebViewNavigationType type,
                           const std::string& pageURI, std::function<void(bool)> answer)>
            decide;
        std::function<void()> started;
        // A new page has arrived in place of the one shown: nothing of the old page is painted from
        // now on, and the new page's first picture comes once the engine has drawn it. `reloaded`:
        // the page shown before brought it itself, without the user, at its own address (its query
        // aside).
        std::function<void(bool reloaded)> committed;
        // The page shown, its HTTP status (0 when it came from no server), and the address of the
        // page behind it ("" when there is none).
        std::function<void(const std::string& uri, const std::string& method, int status, const std::string& title,
                           const std::string& backURI)>
            finished;
        // Where 返回 goes now ("" when nowhere): the page's own entries and backs move it between loads.
        std::function<void(const std::string& backURI)> backChanged;
        // `cancelled`: replaced or stopped by a refused hop; `timedOut`: no answer in time.
        std::function<void(const std::string& uri, const std::string& message, bool cancelled, bool timedOut)> failed;
        // A picture of the viewport (the engine's view, the web view's size) and where it is in
        // the document, each time the engine has drawn the page anew; the surface stays the
        // engine's (copy what is kept).
        std::function<void(cairo_surface_t*, const Viewport&)> painted;
        // After a click: the field with the focus, or none when the element with the focus takes no
        // typing.
        std::function<void(const std::optional<Field>&)> editing;
        // A script's alert, confirm or prompt of the page at `uri`, or its question before a navigation
        // leaves it: the script waits for `answer` (whether the user accepted, and a prompt's text),
        // which may come later from any thread. A navigation the page is not left for never begins: one
        // the app asked for is told started and failed as cancelled.
        std::function<void(const std::string& uri, DialogKind kind, const std::string& message,
                           const std::string& defaultText,
                           std::function<void(bool accepted, std::string text)> answer)>
            dialog;
        // The app's cookies a request to `uri` carries, and a cookie the engine holds now.
        std::function<std::vector<Cookie>(const std::string& uri)> cookiesFor;
        std::function<void(const Cookie&)> keepCookie;
        std::function<void(int)> work;
    };

    class Page {
    public:
        virtual ~Page() = default;
        virtual void resize(int width, int height) = 0;
        // Navigations the app asked for, decided already. `forPage`: the load takes the place of a
        // navigation of the page's own being decided, and counts as the page's.
        virtual void load(const std::string& uri,
                          const std::vector<std::pair<std::string, std::string>>& headers, bool forPage) = 0;
        // `phoneViewport`: the text has a meta viewport, as the page would once parsed.
        virtual void loadHTML(const std::string& html, const std::string& baseURI, bool phoneViewport) = 0;
        virtual void reload() = 0;
        // One entry back, as the engine goes (see backChanged); a back within the document, or in a
        // frame, ends at once (the frame's: once it shows its entry), its start and finish told
        // together. The page is left without its question; until the back's page has arrived, the
        // page's own navigations are refused.
        virtual void goBack() = 0;
        // The script's result as text ("" for undefined, null or an error).
        virtual void evaluate(const std::string& script, std::function<void(std::string)> result) = 0;
        // A click at a point of the document (in points from its top left), made where the app
        // shows the viewport at (`viewX`, `viewY`): a page too busy to say where it has scrolled is
        // there once it takes the click.
        virtual void click(double x, double y, double viewX, double viewY) = 0;
        // Scrolls the page so that the viewport's top left is at this point of the document.
        virtual void scrollTo(double x, double y, unsigned serial) = 0;
        // Lays a page without a mobile viewport out at a desktop width, scaled to fit.
        virtual void setScalesPageToFit(bool scales) = 0;
        virtual void repaintSoon() = 0;
        // Until another page arrives (the page's own reloads, whatever their query, are the same
        // page), the page's dialogs are answered at once, unseen: an alert as read, a confirm as
        // refused, a prompt as cancelled. 返回 then goes back past the page and its reloads.
        virtual void refuseDialogs() = 0;
        // Drops the page; nothing is reported after it.
        virtual void close() = 0;
    };

    virtual ~WebEngineBackend() = default;
    // Starts the engine's thread; false (and `why`) when the engine cannot run here. `log` takes a line
    // for the app's log, from any thread.
    virtual bool start(std::function<void(const std::string& line)> log, std::string* why) = 0;
    // Runs `task` on the engine's thread, in order.
    virtual void post(std::function<void()> task) = 0;
    // On the engine's thread.
    virtual std::shared_ptr<Page> createPage(Events events) = 0;
    // Ends the engine's thread (at exit) without running the tasks still queued; false when it has
    // not ended within `seconds` (it is then left running).
    virtual bool stop(double seconds) = 0;
};

}  // namespace kit

// The module's one entry point.
extern "C" kit::WebEngineBackend* ravoWebEngineBackend();
