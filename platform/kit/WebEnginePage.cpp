#include "kit/WebEnginePage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>

#include "gfx/Image.h"
#include "kit/WebEngine.h"
#include "kit/WebEngineBackend.h"
#include "net/CookieStore.h"
#include "sys/RunLoop.h"

namespace kit {

// Set by the first task on the engine's thread; only that thread reads it.
struct WebEnginePage::Slot {
    std::shared_ptr<WebEngineBackend::Page> page;
};

namespace {

void toMain(std::function<void()> task) {
    sys::RunLoop::main().post(std::move(task));
}

net::URL addressOr(const std::string& uri, const char* fallback) {
    if (auto url = net::URL::fromString(uri)) return *url;
    return *net::URL::fromString(fallback);
}

WebEngineBackend::Cookie toEngine(const net::Cookie& cookie) {
    return {cookie.domain(), cookie.path(), cookie.name(), cookie.value(), cookie.expiresDate().value_or(-1)};
}

std::optional<net::Cookie> fromEngine(const WebEngineBackend::Cookie& cookie) {
    return net::Cookie::make({cookie.domain, cookie.path, cookie.name, cookie.value,
                              cookie.expires >= 0 ? std::optional<double>(cookie.expires) : std::nullopt});
}

// The engine's events, carried to the main run loop and into the platform's types.
WebEngineBackend::Events engineEvents(WebEngineBackend& backend, const WebEnginePage::Events& events) {
    WebEngineBackend::Events out;
    out.decide = [&backend, decide = events.decide](const std::string& uri, const std::string& method,
                                                    WebViewNavigationType type, std::function<void(bool)> answer) {
        const auto url = net::URL::fromString(uri);
        if (!url) {
            answer(false);
            return;
        }
        toMain([&backend, decide, request = net::Request(*url, method), type, answer] {
            const bool allowed = decide(request, type);
            backend.post([answer, allowed] { answer(allowed); });
        });
    };
    out.started = [started = events.started] { toMain(started); };
    out.finished = [finished = events.finished](const std::string& uri, const std::string& method,
                                                const std::string& title, const std::string& backURI) {
        std::optional<net::Request> back;
        if (!backURI.empty()) back = net::Request(addressOr(backURI, "about:blank"));
        toMain([finished, shown = net::Request(addressOr(uri, "about:blank"), method), title, back] {
            finished(shown, title, back);
        });
    };
    out.failed = [failed = events.failed](const std::string& uri, const std::string& message, bool cancelled,
                                          bool timedOut) {
        net::Error error;
        error.code = cancelled ? net::ErrorCode::Cancelled
                               : timedOut ? net::ErrorCode::TimedOut : net::ErrorCode::ConnectionFailure;
        error.description = message;
        error.detail = {{"description", message}, {"url", uri}};
        toMain([failed, error] { failed(error); });
    };
    out.painted = [painted = events.painted](cairo_surface_t* surface, double height) {
        std::shared_ptr<const gfx::Image> image = gfx::Image::fromSurface(surface);
        if (image) toMain([painted, image, height] { painted(image, height); });
    };
    out.editing = [editing = events.editing](bool now) { toMain([editing, now] { editing(now); }); };
    out.cookiesFor = [](const std::string& uri) {
        std::vector<WebEngineBackend::Cookie> cookies;
        if (auto url = net::URL::fromString(uri)) {
            for (const auto& cookie : net::CookieStore::shared()->cookiesForURL(*url))
                cookies.push_back(toEngine(cookie));
        }
        return cookies;
    };
    out.keepCookie = [](const WebEngineBackend::Cookie& cookie) {
        if (auto kept = fromEngine(cookie)) net::CookieStore::shared()->setCookie(*kept);
    };
    out.work = [](int change) { WebEngine::addWork(change); };
    return out;
}

}  // namespace

std::shared_ptr<WebEnginePage> WebEnginePage::create(Events events, std::string* why) {
    WebEngineBackend* backend = WebEngine::shared().backend(why);
    if (!backend) return nullptr;
    auto slot = std::make_shared<Slot>();
    backend->post([backend, slot, events = engineEvents(*backend, events)] {
        slot->page = backend->createPage(events);
    });
    return std::shared_ptr<WebEnginePage>(new WebEnginePage(*backend, slot));
}

WebEnginePage::~WebEnginePage() {
    // The engine's page goes on its own thread.
    backend_.post([slot = slot_] {
        if (slot->page) slot->page->close();
        slot->page.reset();
    });
}

void WebEnginePage::withPage(std::function<void(Slot&)> task) {
    backend_.post([slot = slot_, task = std::move(task)] {
        if (slot->page) task(*slot);
    });
}

void WebEnginePage::resize(Size size) {
    const int width = std::max(1, static_cast<int>(size.width));
    const int height = std::max(1, static_cast<int>(size.height));
    withPage([width, height](Slot& slot) { slot.page->resize(width, height); });
}

void WebEnginePage::load(const net::Request& request) {
    withPage([uri = request.url.absoluteString(), headers = request.headers](Slot& slot) {
        slot.page->load(uri, {headers.begin(), headers.end()});
    });
}

void WebEnginePage::loadHTML(const std::string& html, const net::URL& base) {
    withPage([html, base = base.absoluteString()](Slot& slot) { slot.page->loadHTML(html, base); });
}

void WebEnginePage::reload() {
    withPage([](Slot& slot) { slot.page->reload(); });
}

void WebEnginePage::goBack() {
    withPage([](Slot& slot) { slot.page->goBack(); });
}

std::string WebEnginePage::evaluate(const std::string& script, double timeoutSeconds) {
    auto result = std::make_shared<std::promise<std::string>>();
    auto answer = result->get_future();
    backend_.post([slot = slot_, script, result] {
        if (!slot->page) {
            result->set_value({});
            return;
        }
        slot->page->evaluate(script, [result](std::string text) { result->set_value(std::move(text)); });
    });
    if (answer.wait_for(std::chrono::duration<double>(timeoutSeconds)) != std::future_status::ready) return {};
    return answer.get();
}

void WebEnginePage::run(const std::string& script) {
    withPage([script](Slot& slot) {
        slot.page->evaluate(script, [](std::string) {});
        slot.page->repaintSoon();
    });
}

void WebEnginePage::click(Point at) {
    withPage([at](Slot& slot) { slot.page->click(at.x, at.y); });
}

void WebEnginePage::repaintSoon() {
    withPage([](Slot& slot) { slot.page->repaintSoon(); });
}

std::string javaScriptString(const std::string& text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            // Line and paragraph separators end a line inside a script string.
            out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace kit
