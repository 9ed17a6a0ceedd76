#pragma once

#include <functional>
#include <map>
#include <memory>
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
    };

    // What a page tells. `work` counts engine work still to report (+1 begun, -1 ended).
    struct Events {
        // A navigation waits for the answer, which may come later from any thread.
        std::function<void(const std::string& uri, const std::string& method, WebViewNavigationType type,
                           std::function<void(bool)> answer)>
            decide;
        std::function<void()> started;
        // The page shown, and the address of the page behind it ("" when there is none).
        std::function<void(const std::string& uri, const std::string& method, const std::string& title,
                           const std::string& backURI)>
            finished;
        // `cancelled`: replaced or stopped by a refused hop; `timedOut`: no answer in time.
        std::function<void(const std::string& uri, const std::string& message, bool cancelled, bool timedOut)> failed;
        // A picture of the document (all of it, or its top when it is very long) and the
        // document's height in points; the surface stays the engine's (copy what is kept).
        std::function<void(cairo_surface_t*, double height)> painted;
        std::function<void(bool)> editing;
        // The app's cookies a request to `uri` carries, and a cookie the engine holds now.
        std::function<std::vector<Cookie>(const std::string& uri)> cookiesFor;
        std::function<void(const Cookie&)> keepCookie;
        std::function<void(int)> work;
    };

    class Page {
    public:
        virtual ~Page() = default;
        virtual void resize(int width, int height) = 0;
        // Navigations the app asked for, decided already.
        virtual void load(const std::string& uri, const std::vector<std::pair<std::string, std::string>>& headers) = 0;
        virtual void loadHTML(const std::string& html, const std::string& baseURI) = 0;
        virtual void reload() = 0;
        virtual void goBack() = 0;
        // The script's result as text ("" for undefined, null or an error).
        virtual void evaluate(const std::string& script, std::function<void(std::string)> result) = 0;
        virtual void click(double x, double y) = 0;
        virtual void repaintSoon() = 0;
        // Drops the page; nothing is reported after it.
        virtual void close() = 0;
    };

    virtual ~WebEngineBackend() = default;
    // Starts the engine's thread; false (and `why`) when the engine cannot run here.
    virtual bool start(double screenScale, std::string* why) = 0;
    // Runs `task` on the engine's thread, in order.
    virtual void post(std::function<void()> task) = 0;
    // On the engine's thread.
    virtual std::shared_ptr<Page> createPage(Events events) = 0;
    // Ends the engine's thread (at exit).
    virtual void stop() = 0;
};

}  // namespace kit

// The module's one entry point.
extern "C" kit::WebEngineBackend* ravoWebEngineBackend();
