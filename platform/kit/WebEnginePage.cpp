/*
 * Carries one page's calls to the engine's thread and brings the engine's events back to the main
 * run loop. Calls on a page post a task that shares its Slot; the task that creates the page is
 * posted first, so later ones find it there. Events arrive on the engine's thread, are turned into
 * the platform's types there and posted to the main run loop, and answers to navigations and
 * dialogs travel back through the backend's queue. The closures own the Slot and Asking they use,
 * so they may outlive the WebEnginePage. Cookies and the work count are handled on the calling
 * thread, without that hop.
 */
#include "kit/WebEnginePage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <utility>

#include "gfx/Image.h"
#include "kit/HtmlDocument.h"
#include "kit/WebEngine.h"
#include "kit/WebEngineBackend.h"
#include "net/CookieStore.h"
#include "sys/RunLoop.h"

namespace kit {

// Set by the first task on the engine's thread; only that thread reads it.
struct WebEnginePage::Slot {
    // Empty until the creating task has run and again once the destructor's task has, so a task
    // tests it before use.
    std::shared_ptr<WebEngineBackend::Page> page;
};

// The backs asked for and whether a navigation of the page's own is being decided (main thread),
// and the backs the engine has heard of (its thread).
struct WebEnginePage::Asking {
    // Raised on the main thread when goBack() is called, ahead of the task that raises backsHeard.
    unsigned backsAsked = 0;
    // True only while the app is being asked about a navigation of the page's own; load() reads it
    // to tell a replacement from a fresh load.
    bool decidingPages = false;
    // The main thread never reads this one: each navigation carries a copy of it across.
    unsigned backsHeard = 0;
};

namespace {

void toMain(std::function<void()> task) {
    sys::RunLoop::main().post(std::move(task));
}

// Whether the HTML text has a meta element named "viewport", as the page's own check reads it.
bool hasPhoneViewport(const std::string& html) {
    const auto document = HtmlDocument::parse(html);
    // Text that gives no document counts as having no viewport.
    return document && !document->query("//meta[@name='viewport']").empty();
}

// The fallback must itself be a valid address, as its result is used unchecked.
net::URL addressOr(const std::string& uri, const char* fallback) {
    if (auto url = net::URL::fromString(uri)) return *url;
    return *net::URL::fromString(fallback);
}

// The page 返回 goes to, from the engine's address ("" when none).
std::optional<net::Request> backRequest(const std::string& backURI) {
    // Only an empty address means there is no page behind; one that cannot be read still gives a
    // request, to about:blank, so the way back is not lost.
    if (backURI.empty()) return std::nullopt;
    return net::Request(addressOr(backURI, "about:blank"));
}

// The values are matched by position, so their order must follow the fields of
// WebEngineBackend::Cookie. A cookie without an expiry date gets -1, the engine's mark for a
// session cookie.
WebEngineBackend::Cookie toEngine(const net::Cookie& cookie) {
    return {cookie.domain(),   cookie.path(),   cookie.name(),    cookie.value(), cookie.expiresDate().value_or(-1),
            cookie.httpOnly(), cookie.secure(), cookie.sameSite()};
}

std::optional<net::Cookie> fromEngine(const WebEngineBackend::Cookie& cookie) {
    // An expiry of 0 is still a date and is kept; only a negative one, such as -1, becomes none.
    return net::Cookie::make({cookie.domain, cookie.path, cookie.name, cookie.value,
                              cookie.expires >= 0 ? std::optional<double>(cookie.expires) : std::nullopt,
                              cookie.httpOnly, cookie.secure, cookie.sameSite});
}

net::Error failure(net::ErrorCode code, const std::string& message, const std::string& uri) {
    net::Error error;
    error.code = code;
    error.description = message;
    error.detail = {{"description", message}, {"url", uri}};
    return error;
}

// The engine's events, carried to the main run loop and into the platform's types.
WebEngineBackend::Events engineEvents(WebEngineBackend& backend, const WebEnginePage::Events& events,
                                      std::shared_ptr<WebEnginePage::Asking> asking) {
    WebEngineBackend::Events out;
    out.decide = [&backend, decide = events.decide, asking](
                     const std::string& uri, const std::string& method, WebViewNavigationType type,
                     const std::string& pageURI, std::function<void(bool)> answer) {
        // An address that cannot be read is refused right here, without asking the app.
        const auto url = net::URL::fromString(uri);
        if (!url) {
            answer(false);
            return;
        }
        net::Request request(*url, method);
        // Its presence marks a frame's navigation further down, so an unreadable page address
        // becomes about:blank instead of leaving it unset.
        if (!pageURI.empty()) request.mainDocumentURL = addressOr(pageURI, "about:blank");
        // Copied here because only the engine's thread may read the counter.
        const unsigned heard = asking->backsHeard;
        toMain([&backend, decide, asking, request = std::move(request), type, answer, heard] {
            // A frame's navigation keeps to the frame; the page's own, asked before the engine heard of
            // the user's back, never takes its place, and a load asked for in its place is the page's.
            const bool pages = !request.mainDocumentURL;
            // After a first back backsAsked is 1: a navigation raised before the engine took that
            // back carries 0 and is refused, one raised afterwards carries 1 and goes on to the
            // app.
            const bool beforeBack = pages && heard < asking->backsAsked;
            // Set to false for a frame's navigation too, so a load made during it is not taken for
            // the page's. The earlier value is put back afterwards, which keeps a decision made
            // within another from clearing the outer one.
            const bool outer = std::exchange(asking->decidingPages, pages);
            const bool allowed = !beforeBack && decide(request, type);
            asking->decidingPages = outer;
            // Posted after decide has returned, so a load() the app made inside it is already
            // queued ahead of this answer.
            backend.post([answer, allowed] { answer(allowed); });
        });
    };
    out.started = [started = events.started] { toMain(started); };
    out.committed = [committed = events.committed](bool reloaded) {
        toMain([committed, reloaded] { committed(reloaded); });
    };
    out.finished = [finished = events.finished](const std::string& uri, const std::string& method, int status,
                                                const std::string& title, const std::string& backURI) {
        toMain([finished, shown = net::Request(addressOr(uri, "about:blank"), method), status, title,
                back = backRequest(backURI)] { finished(shown, status, title, back); });
    };
    out.backChanged = [backChanged = events.backChanged](const std::string& backURI) {
        toMain([backChanged, back = backRequest(backURI)] { backChanged(back); });
    };
    out.failed = [failed = events.failed](const std::string& uri, const std::string& message, bool cancelled,
                                          bool timedOut) {
        // Cancelled wins when both flags are set.
        const auto code = cancelled  ? net::ErrorCode::Cancelled
                          : timedOut ? net::ErrorCode::TimedOut
                                     : net::ErrorCode::ConnectionFailure;
        toMain([failed, error = failure(code, message, uri)] { failed(error); });
    };
    out.painted = [painted = events.painted](cairo_surface_t* surface, const WebEngineBackend::Viewport& viewport) {
        // Made before this callback returns, because the surface belongs to the engine. A picture
        // that yields no image is dropped and the app hears nothing of it.
        std::shared_ptr<const gfx::Image> image = gfx::Image::fromSurface(surface);
        if (image) toMain([painted, image, viewport] { painted(image, viewport); });
    };
    out.editing = [editing = events.editing](const std::optional<WebEngineBackend::Field>& field) {
        toMain([editing, field] { editing(field); });
    };
    out.dialog = [&backend, dialog = events.dialog](
                     const std::string& uri, WebEngineBackend::DialogKind kind, const std::string& message,
                     const std::string& defaultText, std::function<void(bool, std::string)> answer) {
        // The page's script stays waiting until the app calls the function it is handed, which may
        // be long after the dialog handler returns.
        toMain([&backend, dialog, uri, kind, message, defaultText, answer] {
            dialog(uri, kind, message, defaultText,
                   [&backend, answer](bool accepted, const std::string& text) {
                       backend.post([answer, accepted, text] { answer(accepted, text); });
                   });
        });
    };
    // The engine needs the cookies as a return value, so the store is read directly on the
    // engine's thread; keepCookie writes to it from there as well.
    out.cookiesFor = [](const std::string& uri) {
        std::vector<WebEngineBackend::Cookie> cookies;
        if (auto url = net::URL::fromString(uri)) {
            for (const auto& cookie : net::CookieStore::shared()->cookiesForURL(*url))
                cookies.push_back(toEngine(cookie));
        }
        return cookies;
    };
    out.keepCookie = [](const WebEngineBackend::Cookie& cookie) {
        // A cookie that net::Cookie::make turns down is not kept.
        if (auto kept = fromEngine(cookie)) net::CookieStore::shared()->setCookie(*kept);
    };
    out.work = [](int change) { WebEngine::addWork(change); };
    return out;
}

}  // namespace

// Returns before the engine's page exists; calls made meanwhile queue behind the creating task.
// That task has no failure handler: an engine that cannot run is reported by the first navigation.
std::shared_ptr<WebEnginePage> WebEnginePage::create(Events events) {
    auto slot = std::make_shared<Slot>();
    auto asking = std::make_shared<Asking>();
    WebEngine::shared().post([slot, asking, events](WebEngineBackend& backend) {
        slot->page = backend.createPage(engineEvents(backend, events, asking));
    });
    return std::shared_ptr<WebEnginePage>(new WebEnginePage(slot, asking, events.failed));
}

// Tasks posted earlier still run before the page closes. Events already posted to the main run
// loop hold their own copies of the handlers and can still arrive after this object is gone.
WebEnginePage::~WebEnginePage() {
    // The engine's page goes on its own thread.
    WebEngine::shared().post([slot = slot_](WebEngineBackend&) {
        if (slot->page) slot->page->close();
        slot->page.reset();
    });
}

// For calls that may be lost: with no page or no engine the task is dropped without a word.
void WebEnginePage::withPage(std::function<void(Slot&)> task) {
    WebEngine::shared().post([slot = slot_, task = std::move(task)](WebEngineBackend&) {
        if (slot->page) task(*slot);
    });
}

// For calls the app expects an outcome from: when the engine cannot run, the reason reaches the
// failed handler on the main run loop, with an empty address.
void WebEnginePage::navigateWith(std::function<void(Slot&)> task) {
    WebEngine::shared().post(
        [slot = slot_, task = std::move(task)](WebEngineBackend&) {
            if (slot->page) task(*slot);
        },
        [failed = failed_](const std::string& why) { failed(failure(net::ErrorCode::ConnectionFailure, why, "")); });
}

void WebEnginePage::resize(Size size) {
    // Fractions are cut off and the result kept at 1 or more: 375.8 becomes 375, and 0.4 becomes
    // 1.
    const int width = std::max(1, static_cast<int>(size.width));
    const int height = std::max(1, static_cast<int>(size.height));
    withPage([width, height](Slot& slot) { slot.page->resize(width, height); });
}

void WebEnginePage::load(const net::Request& request) {
    // decidingPages is read now, on the main thread; by the time the task runs, the decision is
    // over and the flag has been put back.
    navigateWith([uri = request.url.absoluteString(), headers = request.headers,
                  forPage = asking_->decidingPages](Slot& slot) {
        slot.page->load(uri, {headers.begin(), headers.end()}, forPage);
    });
}

void WebEnginePage::loadHTML(const std::string& html, const net::URL& base) {
    // Parsed on the engine's thread, where the page is made.
    navigateWith([html, base = base.absoluteString()](Slot& slot) {
        slot.page->loadHTML(html, base, hasPhoneViewport(html));
    });
}

void WebEnginePage::reload() {
    navigateWith([](Slot& slot) { slot.page->reload(); });
}

void WebEnginePage::goBack() {
    // Counted before the task is posted, so that decisions reaching the main thread in between
    // already see the back as asked.
    ++asking_->backsAsked;
    navigateWith([asking = asking_](Slot& slot) {
        // Raised before goBack(), so navigations that follow from the back count as later than it.
        ++asking->backsHeard;
        slot.page->goBack();
    });
}

// Blocks the caller until the answer or the timeout, so it must not be called on the engine's
// thread, which has to run the script. An empty result may mean a timeout, no page, or a script
// without a value.
std::string WebEnginePage::evaluate(const std::string& script, double timeoutSeconds) {
    // No page has loaded while the engine starts: nothing to wait for.
    if (!WebEngine::shared().isReady()) return {};
    // Shared with the task, so an answer that comes after the timeout still has a promise to go
    // to.
    auto result = std::make_shared<std::promise<std::string>>();
    auto answer = result->get_future();
    WebEngine::shared().post([slot = slot_, script, result](WebEngineBackend&) {
        if (!slot->page) {
            // Answered at once, or the caller would wait out the whole timeout for a page that is
            // gone.
            result->set_value({});
            return;
        }
        slot->page->evaluate(script, [result](std::string text) { result->set_value(std::move(text)); });
    });
    if (answer.wait_for(std::chrono::duration<double>(timeoutSeconds)) != std::future_status::ready) return {};
    return answer.get();
}

// Does not block; `answer` runs on the main run loop, and is never called when there is no page to
// ask.
void WebEnginePage::evaluate(const std::string& script, std::function<void(const std::string&)> answer) {
    withPage([script, answer](Slot& slot) {
        slot.page->evaluate(script, [answer](std::string text) { toMain([answer, text] { answer(text); }); });
    });
}

void WebEnginePage::run(const std::string& script) {
    // Work from the call until the page has run the script and its new picture is due: typing is
    // drawn before anyone waiting for the page finds it quiet. The work ends with the last copy
    // of `pending`, whether the page answers, or the task is dropped.
    WebEngine::addWork(+1);
    // A shared_ptr runs its deleter even for a null pointer, so this serves purely as a count of
    // the copies left.
    auto pending = std::shared_ptr<void>(nullptr, [](void*) { WebEngine::addWork(-1); });
    withPage([script, pending](Slot& slot) {
        // The closure holds the page itself, which keeps it alive until the script has answered,
        // and asks for the repaint before its copy of `pending` can go.
        slot.page->evaluate(script, [page = slot.page, pending](std::string) { page->repaintSoon(); });
    });
}

void WebEnginePage::click(Point at, Point viewport) {
    withPage([at, viewport](Slot& slot) { slot.page->click(at.x, at.y, viewport.x, viewport.y); });
}

// The serial comes back in Viewport::scrollSerial once the page has taken the scroll, which tells
// pictures drawn before it from those after.
void WebEnginePage::scrollTo(Point offset, unsigned serial) {
    withPage([offset, serial](Slot& slot) { slot.page->scrollTo(offset.x, offset.y, serial); });
}

void WebEnginePage::setScalesPageToFit(bool scales) {
    withPage([scales](Slot& slot) { slot.page->setScalesPageToFit(scales); });
}

void WebEnginePage::repaintSoon() {
    withPage([](Slot& slot) { slot.page->repaintSoon(); });
}

void WebEnginePage::refuseDialogs() {
    withPage([](Slot& slot) { slot.page->refuseDialogs(); });
}

std::string javaScriptString(const std::string& text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, UTF-8 bytes above 0x7F would be negative and fall into the control
        // character branch below.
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
            // Skips the two bytes left of the three-byte sequence; the loop's own step passes the
            // first.
            i += 2;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace kit
