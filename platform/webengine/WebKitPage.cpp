#include "platform/webengine/WebKitPage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

namespace webengine {

namespace {

using Cookie = kit::WebEngineBackend::Cookie;

// One engine callback: GLib's asynchronous calls take a function and a pointer.
struct Async {
    std::function<void(GObject*, GAsyncResult*)> done;
};

void onAsync(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Async> async(static_cast<Async*>(data));
    async->done(source, result);
}

gpointer then(std::function<void(GObject*, GAsyncResult*)> done) {
    return new Async{std::move(done)};
}

// A call to the web process gives up after this long: a page whose script spins never
// answers, and the app must not wait for it.
constexpr guint kPatienceMs = 3000;

// The tallest picture of a whole page, in pixels (a phone screen is 1334).
constexpr double kTallestPicture = 8192;
// How long a page takes to lay itself out again after its window grew.
constexpr guint kRelayoutMs = 50;

// Runs `task` on the engine's loop `milliseconds` from now.
void after(guint milliseconds, std::function<void()> task) {
    g_timeout_add_full(
        G_PRIORITY_DEFAULT, milliseconds,
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(task)), [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

// `answer` once: with the web process's answer, or with `fallback` when it is late (a late
// answer is then dropped).
template <typename T>
std::function<void(T)> withPatience(std::function<void(T)> answer, T fallback) {
    auto pending = std::make_shared<std::function<void(T)>>(std::move(answer));
    after(kPatienceMs, [pending, fallback] {
        if (auto call = std::exchange(*pending, nullptr)) call(fallback);
    });
    return [pending](T value) {
        if (auto call = std::exchange(*pending, nullptr)) call(std::move(value));
    };
}

// Runs `done` once `count` steps have each called the returned step.
std::function<void()> countdown(int count, std::function<void()> done) {
    if (count <= 0) {
        done();
        return [] {};
    }
    auto left = std::make_shared<int>(count);
    return [left, done = std::move(done)] {
        if (--*left == 0) done();
    };
}

kit::WebViewNavigationType navigationType(WebKitNavigationAction* action) {
    if (webkit_navigation_action_is_redirect(action)) return kit::WebViewNavigationType::Other;
    switch (webkit_navigation_action_get_navigation_type(action)) {
        case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED:
            return kit::WebViewNavigationType::LinkClicked;
        case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
            return kit::WebViewNavigationType::FormSubmitted;
        case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD:
            return kit::WebViewNavigationType::BackForward;
        case WEBKIT_NAVIGATION_TYPE_RELOAD:
            return kit::WebViewNavigationType::Reload;
        case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED:
            return kit::WebViewNavigationType::FormResubmitted;
        default:
            return kit::WebViewNavigationType::Other;
    }
}

bool isWebAddress(const std::string& uri) {
    std::string start = uri.substr(0, 8);
    std::transform(start.begin(), start.end(), start.begin(), [](unsigned char c) { return std::tolower(c); });
    return start.rfind("http://", 0) == 0 || start.rfind("https://", 0) == 0;
}

Cookie fromSoup(SoupCookie* cookie) {
    GDateTime* expires = soup_cookie_get_expires(cookie);
    return {soup_cookie_get_domain(cookie), soup_cookie_get_path(cookie), soup_cookie_get_name(cookie),
            soup_cookie_get_value(cookie), expires ? static_cast<double>(g_date_time_to_unix(expires)) : -1};
}

SoupCookie* toSoup(const Cookie& cookie) {
    int maxAge = -1;  // a session cookie
    if (cookie.expires >= 0) {
        const double left = cookie.expires - static_cast<double>(g_get_real_time()) / 1e6;
        maxAge = static_cast<int>(std::clamp(left, 1.0, 1e9));
    }
    return soup_cookie_new(cookie.name.c_str(), cookie.value.c_str(), cookie.domain.c_str(),
                           cookie.path.empty() ? "/" : cookie.path.c_str(), maxAge);
}

// A cookie as it was when the engine and the app's store last agreed on it.
std::string identity(const Cookie& cookie) {
    return cookie.domain + '\n' + cookie.path + '\n' + cookie.name + '\n' + cookie.value;
}

// The cookies the engine and the store have agreed on (the engine's thread only).
std::set<std::string>& matched() {
    static std::set<std::string> cookies;
    return cookies;
}

// A result as the phone's script call gives it: strings as they are, other values as text,
// nothing for undefined and null.
std::string resultText(JSCValue* value) {
    if (!value || jsc_value_is_undefined(value) || jsc_value_is_null(value)) return {};
    g_autofree char* text = jsc_value_to_string(value);
    return text ? text : "";
}

std::string scriptResult(GObject* source, GAsyncResult* result) {
    g_autoptr(GError) error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
    std::string text = resultText(value);
    if (value) g_object_unref(value);
    return text;
}

// The document's own height, whatever the window's: the bottom of what the body holds (text
// included) and of the body's own padding and margin. Scrolled to the top first, so that the
// window shows the document from its start.
constexpr const char* kMeasureScript =
    "(function(){window.scrollTo(0,0);var b=document.body;"
    "if(!b)return document.documentElement.scrollHeight;"
    "var r=document.createRange();r.selectNodeContents(b);var s=getComputedStyle(b);"
    "var bottom=Math.max(r.getBoundingClientRect().bottom,b.getBoundingClientRect().top+parseFloat(s.paddingTop));"
    "return Math.ceil(bottom+window.scrollY+parseFloat(s.paddingBottom)+parseFloat(s.marginBottom));})()";

// Whether the element with the focus takes typing.
constexpr const char* kEditingScript =
    "(function(){var e=document.activeElement;"
    "return !!e&&(e.isContentEditable||e.tagName=='TEXTAREA'||"
    "(e.tagName=='INPUT'&&!/^(button|submit|reset|checkbox|radio|file|image|hidden)$/i.test(e.type)));})()";

}  // namespace

std::shared_ptr<WebKitPage> WebKitPage::create(WebKitWebContext* context, Events events) {
    std::shared_ptr<WebKitPage> page(new WebKitPage(std::move(events)));
    page->cookies_ = webkit_website_data_manager_get_cookie_manager(webkit_web_context_get_website_data_manager(context));
    page->window_ = gtk_offscreen_window_new();
    page->view_ = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
    // Pages are drawn by the processor, without the compositor (see WebKitBackend::start).
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(page->view_),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    gtk_container_add(GTK_CONTAINER(page->window_), GTK_WIDGET(page->view_));
    gtk_widget_show_all(page->window_);
    g_signal_connect(page->view_, "decide-policy", G_CALLBACK(decidePolicy), page.get());
    g_signal_connect(page->view_, "load-changed", G_CALLBACK(loadChanged), page.get());
    g_signal_connect(page->view_, "load-failed", G_CALLBACK(loadFailed), page.get());
    return page;
}

WebKitPage::~WebKitPage() {
    close();
}

void WebKitPage::close() {
    if (!view_) return;
    g_signal_handlers_disconnect_by_data(view_, this);
    // The page's process goes with it, even one whose script spins and would not hear.
    webkit_web_view_terminate_web_process(view_);
    gtk_widget_destroy(window_);
    view_ = nullptr;
    window_ = nullptr;
    if (loading_) events_.work(-1);
    loading_ = false;
}

void WebKitPage::resize(int width, int height) {
    if (!view_) return;
    width_ = width;
    viewHeight_ = height;
    setWindowHeight(height);
    repaintSoon();
}

void WebKitPage::setWindowHeight(int height) {
    windowHeight_ = height;
    gtk_widget_set_size_request(GTK_WIDGET(view_), width_, height);
    gtk_window_resize(GTK_WINDOW(window_), width_, height);
}

void WebKitPage::load(const std::string& uri, const std::vector<std::pair<std::string, std::string>>& headers) {
    if (!view_) return;
    appNavigation_ = true;
    WebKitURIRequest* request = webkit_uri_request_new(uri.c_str());
    if (SoupMessageHeaders* fields = webkit_uri_request_get_http_headers(request)) {
        for (const auto& [name, value] : headers) soup_message_headers_replace(fields, name.c_str(), value.c_str());
    }
    webkit_web_view_load_request(view_, request);
    g_object_unref(request);
}

void WebKitPage::loadHTML(const std::string& html, const std::string& baseURI) {
    if (!view_) return;
    appNavigation_ = true;
    webkit_web_view_load_html(view_, html.c_str(), baseURI.c_str());
}

void WebKitPage::reload() {
    if (!view_) return;
    appNavigation_ = true;
    webkit_web_view_reload(view_);
}

void WebKitPage::goBack() {
    if (!view_ || !webkit_web_view_can_go_back(view_)) return;
    appNavigation_ = true;
    webkit_web_view_go_back(view_);
}

gboolean WebKitPage::decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                  gpointer data) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
        return FALSE;
    auto self = static_cast<WebKitPage*>(data)->shared_from_this();
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* asked = webkit_uri_request_get_http_method(request);
    const std::string method = asked && *asked ? asked : "GET";
    const std::string uri = webkit_uri_request_get_uri(request);
    const bool redirect = webkit_navigation_action_is_redirect(action);
    const bool newWindow = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
    g_object_ref(decision);
    self->events_.work(+1);
    if (self->appNavigation_ && !redirect && !newWindow) {
        self->appNavigation_ = false;
        self->allow(decision, uri, method);
        return TRUE;
    }
    self->events_.decide(uri, method, navigationType(action), [self, decision, uri, method, newWindow](bool allowed) {
        if (!allowed || !self->view_ || !isWebAddress(uri) || newWindow) {
            self->refuse(decision);
            // A page asking for a new window gets the address in this one, as the phone does.
            if (allowed && newWindow && self->view_ && isWebAddress(uri)) self->load(uri, {});
            return;
        }
        self->allow(decision, uri, method);
    });
    return TRUE;
}

void WebKitPage::allow(WebKitPolicyDecision* decision, const std::string& uri, const std::string& method) {
    auto self = shared_from_this();
    auto use = [self, decision, method] {
        self->method_ = method;
        webkit_policy_decision_use(decision);
        g_object_unref(decision);
        self->events_.work(-1);
    };
    if (isWebAddress(uri)) {
        takeStoreCookies(uri, use);
    } else {
        use();
    }
}

void WebKitPage::refuse(WebKitPolicyDecision* decision) {
    webkit_policy_decision_ignore(decision);
    g_object_unref(decision);
    events_.work(-1);
}

// Makes the engine's cookies for `uri` the app's, then runs `done`. The app's store is the one
// record: a cookie the page set since the engine last matched the store goes into the store
// first; one the store dropped since (a user signed out) goes from the engine.
void WebKitPage::takeStoreCookies(const std::string& uri, std::function<void()> done) {
    auto self = shared_from_this();
    webkit_cookie_manager_get_cookies(
        cookies_, uri.c_str(), nullptr, onAsync, then([self, uri, done](GObject* source, GAsyncResult* result) {
            g_autoptr(GError) error = nullptr;
            GList* held = webkit_cookie_manager_get_cookies_finish(WEBKIT_COOKIE_MANAGER(source), result, &error);
            for (GList* item = held; item; item = item->next) {
                const Cookie cookie = fromSoup(static_cast<SoupCookie*>(item->data));
                if (!matched().count(identity(cookie))) self->events_.keepCookie(cookie);
            }
            const auto ours = self->events_.cookiesFor(uri);
            for (const auto& cookie : ours) matched().insert(identity(cookie));
            auto add = [self, ours, done] {
                auto step = countdown(static_cast<int>(ours.size()), done);
                for (const auto& cookie : ours) {
                    SoupCookie* soup = toSoup(cookie);
                    webkit_cookie_manager_add_cookie(self->cookies_, soup, nullptr, onAsync,
                                                     then([step](GObject* source, GAsyncResult* result) {
                                                         g_autoptr(GError) error = nullptr;
                                                         webkit_cookie_manager_add_cookie_finish(
                                                             WEBKIT_COOKIE_MANAGER(source), result, &error);
                                                         step();
                                                     }));
                    soup_cookie_free(soup);
                }
            };
            auto step = countdown(static_cast<int>(g_list_length(held)), add);
            for (GList* item = held; item; item = item->next) {
                webkit_cookie_manager_delete_cookie(self->cookies_, static_cast<SoupCookie*>(item->data), nullptr,
                                                    onAsync, then([step](GObject* source, GAsyncResult* result) {
                                                        g_autoptr(GError) error = nullptr;
                                                        webkit_cookie_manager_delete_cookie_finish(
                                                            WEBKIT_COOKIE_MANAGER(source), result, &error);
                                                        step();
                                                    }));
            }
            g_list_free_full(held, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
        }));
}

// The cookies the page's site holds now go into the app's store.
void WebKitPage::giveCookiesBack(const std::string& uri, std::function<void()> done) {
    auto self = shared_from_this();
    webkit_cookie_manager_get_cookies(
        cookies_, uri.c_str(), nullptr, onAsync, then([self, done](GObject* source, GAsyncResult* result) {
            g_autoptr(GError) error = nullptr;
            GList* held = webkit_cookie_manager_get_cookies_finish(WEBKIT_COOKIE_MANAGER(source), result, &error);
            for (GList* item = held; item; item = item->next) {
                const Cookie cookie = fromSoup(static_cast<SoupCookie*>(item->data));
                self->events_.keepCookie(cookie);
                matched().insert(identity(cookie));
            }
            g_list_free_full(held, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
            done();
        }));
}

void WebKitPage::loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* self = static_cast<WebKitPage*>(data);
    if (event == WEBKIT_LOAD_STARTED) {
        // Whatever the engine asked or not, the app's go-ahead is used up: a later navigation
        // of the page's own is put to the app.
        self->appNavigation_ = false;
        // A new page starts at the view's size and grows to its own length.
        if (self->windowHeight_ != self->viewHeight_) self->setWindowHeight(self->viewHeight_);
        if (!self->loading_) self->events_.work(+1);
        self->loading_ = true;
        self->failed_ = false;
        self->events_.started();
        return;
    }
    if (event == WEBKIT_LOAD_COMMITTED) self->committed_ = true;
    if (event != WEBKIT_LOAD_FINISHED || !self->loading_) return;
    self->loading_ = false;
    if (self->failed_) {
        self->events_.work(-1);
        return;
    }
    self->finish();
}

// Cookies back to the app, the picture, then the news: the page is whole when the app hears.
void WebKitPage::finish() {
    auto self = shared_from_this();
    const char* address = webkit_web_view_get_uri(view_);
    const std::string uri = address ? address : "about:blank";
    const std::string method = method_;
    giveCookiesBack(uri, [self, uri, method] {
        self->paint([self, uri, method] {
            if (self->view_) {
                const char* title = webkit_web_view_get_title(self->view_);
                WebKitBackForwardListItem* back =
                    webkit_back_forward_list_get_back_item(webkit_web_view_get_back_forward_list(self->view_));
                const char* backURI = back ? webkit_back_forward_list_item_get_uri(back) : nullptr;
                self->events_.finished(uri, method, title ? title : "", backURI ? backURI : "");
            }
            self->events_.work(-1);
        });
    });
}

gboolean WebKitPage::loadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
    auto* self = static_cast<WebKitPage*>(data);
    self->failed_ = true;
    const bool interrupted = error->domain == webkit_policy_error_quark() &&
                             error->code == WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE;
    const bool cancelled =
        interrupted || (error->domain == webkit_network_error_quark() && error->code == WEBKIT_NETWORK_ERROR_CANCELLED);
    const bool timedOut = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT);
    self->events_.failed(uri ? uri : "", interrupted ? "frame load interrupted" : cancelled ? "cancelled" : error->message,
                         cancelled, timedOut);
    return TRUE;  // no error page of the engine's own: the page shown stays
}

void WebKitPage::paint(std::function<void()> done) {
    // Nothing to show before a page has arrived (the engine's empty start page is no page).
    if (!view_ || !committed_) {
        done();
        return;
    }
    auto self = shared_from_this();
    evaluate(kMeasureScript, [self, done](const std::string& measured) {
        if (!self->view_) {
            done();
            return;
        }
        // The window grows to the document, so that one picture of it shows the whole page and
        // a click anywhere lands inside it; a bitmap too tall to keep stops it.
        const double height = std::atof(measured.c_str());
        const int tallest = static_cast<int>(kTallestPicture / gtk_widget_get_scale_factor(GTK_WIDGET(self->view_)));
        const int wanted = std::clamp(static_cast<int>(std::ceil(height)), self->windowHeight_, tallest);
        if (wanted == self->windowHeight_) {
            self->snapshot(height, std::move(done));
            return;
        }
        self->setWindowHeight(wanted);
        // The page lays itself out again at the new size first.
        after(kRelayoutMs, [self, height, done] { self->snapshot(height, done); });
    });
}

void WebKitPage::snapshot(double documentHeight, std::function<void()> done) {
    if (!view_) {
        done();
        return;
    }
    auto self = shared_from_this();
    auto finished = withPatience<bool>([done](bool) { done(); }, false);
    webkit_web_view_get_snapshot(view_, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr, onAsync,
                                 then([self, finished, documentHeight](GObject* source, GAsyncResult* result) {
                                     g_autoptr(GError) error = nullptr;
                                     cairo_surface_t* surface =
                                         webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
                                     if (surface && self->view_) {
                                         // The picture is in device pixels; say so, so that it is
                                         // drawn at its size in points.
                                         const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(self->view_));
                                         cairo_surface_set_device_scale(surface, scale, scale);
                                         self->events_.painted(surface, documentHeight);
                                     }
                                     if (surface) cairo_surface_destroy(surface);
                                     finished(true);
                                 }));
}

void WebKitPage::repaintSoon() {
    if (!view_) return;
    // Once soon and once after the page's transitions have had time to run. A repaint already
    // waiting covers what changed since it was asked for: typing asks at every character.
    constexpr guint kDelays[] = {60, 400};
    for (std::size_t which = 0; which < repaintQueued_.size(); ++which) {
        if (repaintQueued_[which]) continue;
        repaintQueued_[which] = true;
        events_.work(+1);
        auto self = shared_from_this();
        after(kDelays[which], [self, which] {
            self->repaintQueued_[which] = false;
            self->paint([self] { self->events_.work(-1); });
        });
    }
}

void WebKitPage::evaluate(const std::string& script, std::function<void(std::string)> result) {
    if (!view_) {
        result({});
        return;
    }
    auto self = shared_from_this();
    auto answered = withPatience<std::string>(std::move(result), {});
    webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, onAsync, then([self, answered](GObject* source, GAsyncResult* answer) {
                                            answered(scriptResult(source, answer));
                                        }));
}

void WebKitPage::click(double x, double y) {
    if (!view_) return;
    // The engine's window is the view's size and the document may be longer: the page first
    // scrolls the point into the window, then the click lands where the page now has it.
    events_.work(+1);
    auto self = shared_from_this();
    evaluate("window.scrollTo(0, " + std::to_string(std::max(0.0, y - 100)) + "); window.scrollY",
             [self, x, y](const std::string& top) { self->clickAt(x, y - std::atof(top.c_str())); });
}

void WebKitPage::clickAt(double x, double y) {
    if (!view_) {
        events_.work(-1);
        return;
    }
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(view_));
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        event->button.window = GDK_WINDOW(g_object_ref(window));
        event->button.x = event->button.x_root = x;
        event->button.y = event->button.y_root = y;
        event->button.button = 1;
        event->button.time = GDK_CURRENT_TIME;
        gdk_event_set_device(event, pointer);
        gtk_main_do_event(event);
        gdk_event_free(event);
    }
    auto self = shared_from_this();
    evaluate(kEditingScript, [self](const std::string& editing) {
        self->events_.editing(editing == "true");
        self->paint([self] { self->events_.work(-1); });
    });
}

}  // namespace webengine
