#include "platform/webengine/WebKitPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "kit/PageAddress.h"
#include "platform/webengine/HeldRequestWords.h"
#include "platform/webengine/PageScripts.h"
#include "platform/webengine/WebKitAsync.h"

namespace webengine {

namespace {

using Viewport = kit::WebEngineBackend::Viewport;

// A call to the web process gives up after this long: a page whose script spins never
// answers, and the app must not wait for it. RAVO_WEB_PATIENCE_MS sets another (tests lengthen it
// to tell what ends a wait apart from the patience).
constexpr guint kPatienceMs = 3000;
// How long a page takes to lay itself out again after its zoom changed.
constexpr guint kRelayoutMs = 50;
// A burst of the engine's drawing (an animation frame, text arriving) gives one picture, this
// long after it began: with the picture's own time, well within a tenth of a second.
constexpr guint kFrameMs = 30;
// The width a page without a mobile viewport is laid out at, as a phone's browser does.
constexpr double kDesktopWidth = 980;
// How long a page that arrived may go undrawn by the engine before it is pictured as it is.
constexpr guint kUndrawnMs = 300;
// How long after the engine stopped loading a load it never ended is taken as refused.
constexpr guint kLoadEndGraceMs = 100;

// `answer` once: with the web process's answer, or with `fallback` when it is late (a late
// answer is then dropped).
template <typename T>
std::function<void(T)> withPatience(guint patienceMs, std::function<void(T)> answer, T fallback) {
    auto pending = std::make_shared<std::function<void(T)>>(std::move(answer));
    after(patienceMs, [pending, fallback] {
        if (auto call = std::exchange(*pending, nullptr)) call(fallback);
    });
    return [pending](T value) {
        if (auto call = std::exchange(*pending, nullptr)) call(std::move(value));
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

std::string methodOf(WebKitURIRequest* request) {
    const char* method = webkit_uri_request_get_http_method(request);
    return method && *method ? method : "GET";
}

bool isWebAddress(const std::string& uri) {
    std::string start = uri.substr(0, 8);
    std::transform(start.begin(), start.end(), start.begin(), [](unsigned char c) { return std::tolower(c); });
    return start.rfind("http://", 0) == 0 || start.rfind("https://", 0) == 0;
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

// A page's print would open a desktop print dialog over the app: refused, as downloads are.
gboolean refusePrint(WebKitWebView*, WebKitPrintOperation*, gpointer) {
    return TRUE;
}

// A file input would open a desktop file chooser: it closes at once, as if the user had cancelled it.
gboolean cancelFileChooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer) {
    webkit_file_chooser_request_cancel(request);
    return TRUE;
}

// Keeps `item` (none: nothing) in `kept`, in place of what `kept` held.
void keepItem(WebKitBackForwardListItem*& kept, WebKitBackForwardListItem* item) {
    if (kept) g_object_unref(kept);
    kept = item;
    if (kept) g_object_ref(kept);
}

void addAppScript(WebKitUserContentManager* content, const std::string& source,
                  WebKitUserContentInjectedFrames frames) {
    WebKitUserScript* script = webkit_user_script_new_for_world(
        source.c_str(), frames, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kAppWorld, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
}

guint patienceFromEnvironment() {
    const char* set = std::getenv("RAVO_WEB_PATIENCE_MS");
    const long value = set ? std::strtol(set, nullptr, 10) : 0;
    return value > 0 ? static_cast<guint>(value) : kPatienceMs;
}

}  // namespace

WebKitPage::WebKitPage(WebKitWebContext* context, Events events)
    : events_(std::move(events)),
      cookies_(webkit_website_data_manager_get_cookie_manager(
                   webkit_web_context_get_website_data_manager(context)),
               events_),
      patienceMs_(patienceFromEnvironment()) {}

std::shared_ptr<WebKitPage> WebKitPage::create(WebKitWebContext* context, NavigationHolder& holder,
                                               const EnvironmentProxy* proxies, Events events) {
    std::shared_ptr<WebKitPage> page(new WebKitPage(context, std::move(events)));
    page->proxies_ = proxies;
    page->window_ = gtk_offscreen_window_new();
    page->view_ = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
    page->holds_ = std::make_unique<HeldNavigations>(page->view_, holder,
                                                     [raw = page.get()] { raw->events_.started(); });
    WebKitSettings* settings = webkit_web_view_get_settings(page->view_);
    // Pages are drawn by the processor, without the compositor (see WebKitBackend::start).
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    // A script's window.open reaches the decision (and then this view) like any navigation.
    webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
    gtk_container_add(GTK_CONTAINER(page->window_), GTK_WIDGET(page->view_));
    gtk_widget_show_all(page->window_);
    page->history_ =
        std::make_unique<WebKitHistory>(page->view_, [raw = page.get()] { raw->historyChanged(); });
    g_signal_connect(page->view_, "decide-policy", G_CALLBACK(decidePolicy), page.get());
    g_signal_connect(page->view_, "create", G_CALLBACK(createWindow), page.get());
    g_signal_connect(page->view_, "load-changed", G_CALLBACK(loadChanged), page.get());
    g_signal_connect(page->view_, "load-failed", G_CALLBACK(loadFailed), page.get());
    g_signal_connect(page->view_, "notify::is-loading", G_CALLBACK(loadingChanged), page.get());
    g_signal_connect(page->view_, "script-dialog", G_CALLBACK(scriptDialog), page.get());
    g_signal_connect(page->view_, "authenticate", G_CALLBACK(authenticate), page.get());
    g_signal_connect(page->view_, "print", G_CALLBACK(refusePrint), page.get());
    g_signal_connect(page->view_, "run-file-chooser", G_CALLBACK(cancelFileChooser), page.get());
    g_signal_connect(page->view_, "user-message-received", G_CALLBACK(processSaid), page.get());
    g_signal_connect(page->view_, "web-process-terminated", G_CALLBACK(processEnded), page.get());
    // The offscreen window tells each time the engine has drawn into it.
    g_signal_connect(page->window_, "damage-event", G_CALLBACK(damaged), page.get());
    WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(page->view_);
    g_signal_connect(content, (std::string("script-message-received::") + kFieldFocused).c_str(),
                     G_CALLBACK(fieldFocused), page.get());
    g_signal_connect(content, (std::string("script-message-received::") + kTapLanded).c_str(),
                     G_CALLBACK(tapLanded), page.get());
    g_signal_connect(content, (std::string("script-message-received::") + kFrameShown).c_str(),
                     G_CALLBACK(frameShown), page.get());
    g_signal_connect(content, (std::string("script-message-received::") + kNavigationStarts).c_str(),
                     G_CALLBACK(navigationStarts), page.get());
    for (const char* handler : {kFieldFocused, kTapLanded, kFrameShown, kNavigationStarts}) {
        webkit_user_content_manager_register_script_message_handler_in_world(content, handler, kAppWorld);
    }
    // The app's scroll view scrolls the page: the engine's own scrollbars would only take the
    // strip along the view's edges, taps in it included.
    WebKitUserStyleSheet* noScrollbars = webkit_user_style_sheet_new(
        "::-webkit-scrollbar{display:none!important}", WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
    webkit_user_content_manager_add_style_sheet(content, noScrollbars);
    webkit_user_style_sheet_unref(noScrollbars);
    addAppScript(content, focusWatchScript(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME);
    addAppScript(content, tapWatchScript(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES);
    addAppScript(content, frameWatchScript(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES);
    addAppScript(content, startWatchScript(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES);
    return page;
}

WebKitPage::~WebKitPage() {
    close();
}

void WebKitPage::close() {
    if (!view_) return;
    // What the teardown still calls back (a picture under way fails) finds the page closed.
    WebKitWebView* view = std::exchange(view_, nullptr);
    GtkWidget* window = std::exchange(window_, nullptr);
    g_signal_handlers_disconnect_by_data(view, this);
    g_signal_handlers_disconnect_by_data(window, this);
    g_signal_handlers_disconnect_by_data(webkit_web_view_get_user_content_manager(view), this);
    history_.reset();
    holds_.reset();
    // The page's process goes with it, even one whose script spins and would not hear.
    webkit_web_view_terminate_web_process(view);
    gtk_widget_destroy(window);
    keepItem(shown_, nullptr);
    keepItem(backTarget_, nullptr);
    keepItem(backEntry_, nullptr);
    keepItem(fetchingAgain_, nullptr);
    if (loading_) events_.work(-1);
    loading_ = false;
    tapHandled();
}

void WebKitPage::resize(int width, int height) {
    if (!view_) return;
    width_ = width;
    height_ = height;
    gtk_widget_set_size_request(GTK_WIDGET(view_), width, height);
    gtk_window_resize(GTK_WINDOW(window_), width, height);
    repaintSoon();
}

void WebKitPage::load(const std::string& uri, const std::vector<std::pair<std::string, std::string>>& headers,
                      bool forPage) {
    if (!view_) return;
    // In place of a held navigation of the page's being decided, the held request goes on to it: the
    // page, which was asked already whether it may be left, is left once, for one request. A redirect
    // takes no headers.
    const auto asked = pageQuestions_.empty() ? nullptr : pageQuestions_.front();
    if (forPage && headers.empty() && asked && asked->held && !asked->instead) {
        asked->instead = uri;
        loadByPage_ = askedByPage_;
        return;
    }
    appNavigation_ = true;
    appLoadByPage_ = forPage && askedByPage_;
    appLoad_ = AppLoad::Asked;
    WebKitURIRequest* request = webkit_uri_request_new(uri.c_str());
    if (SoupMessageHeaders* fields = webkit_uri_request_get_http_headers(request)) {
        for (const auto& [name, value] : headers) soup_message_headers_replace(fields, name.c_str(), value.c_str());
    }
    webkit_web_view_load_request(view_, request);
    g_object_unref(request);
}

void WebKitPage::loadHTML(const std::string& html, const std::string& baseURI, bool phoneViewport) {
    if (!view_) return;
    // Its text says already whether it has a phone's viewport (no reply is decided for it).
    fitAhead(!phoneViewport);
    appNavigation_ = true;
    appLoad_ = AppLoad::Asked;
    webkit_web_view_load_html(view_, html.c_str(), baseURI.c_str());
}

void WebKitPage::reload() {
    if (!view_) return;
    appNavigation_ = true;
    appLoad_ = AppLoad::Asked;
    webkit_web_view_reload(view_);
}

// One entry back. A page that holds the user (its dialogs were stopped, or its script spins past
// the patience) loses its process first; a page only busy is waited for, so that the entry before
// comes back as it was left, from the page cache.
void WebKitPage::goBack() {
    WebKitBackForwardListItem* target = view_ ? backTarget() : nullptr;
    if (!target) return;
    keepItem(backTarget_, target);
    backLeavesDocument_ = !history_->ofShownDocument(target);
    appLoad_ = AppLoad::Asked;
    backFrom_ = history_->backLength();
    backMayStay_ = true;
    backInFrame_ = false;
    ++backSerial_;
    if (refusingDialogs_) {
        leaveForBackTarget();
        return;
    }
    webkit_web_view_go_to_back_forward_list_item(view_, target);
    events_.work(+1);
    auto self = shared_from_this();
    answers([self](bool answered) {
        if (!answered && self->view_ && self->backTarget_) self->leaveForBackTarget();
        self->events_.work(-1);
    });
}

void WebKitPage::leaveForBackTarget() {
    // The page's new process answers before the target has even been asked for: it is a new page.
    backMayStay_ = false;
    webkit_web_view_terminate_web_process(view_);
    webkit_web_view_go_to_back_forward_list_item(view_, backTarget_);
}

WebKitBackForwardListItem* WebKitPage::backTarget() const {
    return refusingDialogs_ ? history_->backTargetPastStopped() : history_->backTarget();
}

void WebKitPage::reportBack() {
    WebKitBackForwardListItem* back = backTarget();
    const char* backURI = back ? webkit_back_forward_list_item_get_uri(back) : nullptr;
    events_.backChanged(backURI ? backURI : "");
}

void WebKitPage::refuseDialogs() {
    refusingDialogs_ = true;
    history_->markStopped();
    reportBack();
}

void WebKitPage::historyChanged() {
    reportBack();
    // A back the engine has taken without asking for a navigation stays within the document. It
    // ends once the page has done what it does on going back: an entry it pushes again shows here
    // before the page answers. One that goes back in a frame ends once the frame shows its entry.
    if (!backTarget_ || !backMayStay_) return;
    auto self = shared_from_this();
    answers([self](bool) {
        if (self->view_ && self->backTarget_ && !self->backInFrame_) self->endBackWithinDocument();
    });
}

void WebKitPage::endBackWithinDocument() {
    keepItem(backTarget_, nullptr);
    backInFrame_ = false;
    appLoad_ = AppLoad::None;
    history_->backEnded(history_->backLength() < backFrom_);
    // Its start and finish are told together: no load of the engine's tells them.
    events_.work(+1);
    events_.started();
    finish();
}

void WebKitPage::answers(std::function<void(bool)> answered) {
    evaluate("0", [answered = std::move(answered)](const std::string& result) { answered(!result.empty()); });
}

gboolean WebKitPage::decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                  gpointer data) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE)
        return static_cast<WebKitPage*>(data)->decideResponse(WEBKIT_RESPONSE_POLICY_DECISION(decision));
    auto self = static_cast<WebKitPage*>(data)->shared_from_this();
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const std::string method = methodOf(request);
    const std::string uri = webkit_uri_request_get_uri(request);
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        webkit_policy_decision_ignore(decision);
        self->openInThisView(uri, method, navigationType(action));
        return TRUE;
    }
    const Navigation navigation{uri, method, navigationType(action),
                                webkit_navigation_action_is_redirect(action) != 0,
                                webkit_navigation_action_is_user_gesture(action) != 0};
    g_object_ref(decision);
    self->events_.work(+1);
    // A held request sent on: its navigation has been decided where it loads.
    const auto released = navigation.redirect ? self->holds_->takeRelease(uri) : std::nullopt;
    if (released) {
        if (*released) {
            self->allow(decision, uri, method);
        } else {
            self->letThrough(decision, uri, method, nullptr);
        }
        return TRUE;
    }
    auto facts = self->factsOf(navigation);
    const Where where = self->places_.placeOf(facts);
    if (where != Where::NotKnownYet || facts.pageHasFrames) {
        self->decide(decision, navigation, where);
        return TRUE;
    }
    self->askFrames([self, decision, navigation, facts](std::optional<bool> hasFrames) mutable {
        facts.pageHasFrames = hasFrames;
        self->decide(decision, navigation, self->places_.placeOf(facts));
    });
    return TRUE;
}

NavigationPlace::Facts WebKitPage::factsOf(const Navigation& navigation) const {
    WebKitBackForwardListItem* entry =
        webkit_back_forward_list_get_current_item(webkit_web_view_get_back_forward_list(view_));
    NavigationPlace::Facts facts;
    facts.uri = navigation.uri;
    facts.type = navigation.type;
    facts.redirect = navigation.redirect;
    facts.askedByApp = appNavigation_ ||
                       (backTarget_ && navigation.uri == webkit_back_forward_list_item_get_uri(backTarget_));
    facts.pageLoadUnderway = history_->awaitsPage();
    if (entry) facts.currentEntry = webkit_back_forward_list_item_get_uri(entry);
    facts.shownDocument = shownAddress();
    return facts;
}

void WebKitPage::askFrames(std::function<void(std::optional<bool>)> answer) {
    auto answered = withPatience<std::string>(
        patienceMs_,
        [answer = std::move(answer)](const std::string& count) {
            answer(count.empty() ? std::nullopt : std::optional<bool>(count != "0"));
        },
        {});
    // Asked in the app's world, where the page's scripts change nothing the question reads.
    webkit_web_view_evaluate_javascript(
        view_, "frames.length", -1, kAppWorld, nullptr, nullptr, onAsync,
        then([answered](GObject* source, GAsyncResult* result) { answered(scriptResult(source, result)); }));
}

void WebKitPage::decide(WebKitPolicyDecision* decision, const Navigation& navigation, Where where) {
    if (!view_) {
        refuse(decision);
    } else if (where == Where::Page) {
        decidePage(decision, navigation);
    } else if (where == Where::Frame) {
        decideFrame(decision, navigation, false);
    } else {
        decideOncePlaced(decision, navigation);
    }
}

void WebKitPage::decidePage(WebKitPolicyDecision* decision, const Navigation& navigation) {
    const auto& [uri, method, kind, redirect, userGesture] = navigation;
    // The back the app asked for has become a navigation: the app decided it already.
    const bool appsBack =
        backTarget_ && !redirect && uri == webkit_back_forward_list_item_get_uri(backTarget_);
    if (appsBack) {
        keepItem(backEntry_, backTarget_);
        keepItem(backTarget_, nullptr);
    }
    WebKitBackForwardListItem* again = nullptr;
    if (bringsBackAForm(navigation) || (appsBack && method != "GET"))
        again = webkit_back_forward_list_get_current_item(webkit_web_view_get_back_forward_list(view_));
    if (again) g_object_ref(again);
    if ((appNavigation_ || appsBack) && !redirect) {
        appNavigation_ = false;
        loadByPage_ = !appsBack && std::exchange(appLoadByPage_, false);
        allow(decision, uri, method, again);
        return;
    }
    // A page's own navigation never takes the place of a back the user gave (a hop of the back's own
    // load aside). One the page starts before the back has become a navigation drops the back in the
    // engine: it is taken again, in a new process where the page no longer runs.
    if (backUnderway() && !(redirect && backEntry_)) {
        if (again) g_object_unref(again);
        refuse(decision);
        if (backTarget_) leaveForBackTarget();
        return;
    }
    auto self = shared_from_this();
    askPage(navigation, [self, decision, uri, method, again](bool allowed) {
        if (allowed) {
            self->allow(decision, uri, method, again);
            return;
        }
        if (again) g_object_unref(again);
        self->refuse(decision);
    });
}

void WebKitPage::askPage(const Navigation& navigation, std::function<void(bool)> go,
                         std::shared_ptr<PageQuestion> question) {
    if (!navigation.redirect) askedByPage_ = !navigation.userGesture;
    auto self = shared_from_this();
    askApp(navigation.uri, navigation.method, navigation.type, std::move(question),
           [self, navigation, go = std::move(go)](bool allowed) {
               allowed = allowed && self->view_ && isWebAddress(navigation.uri);
               if (allowed && !navigation.redirect) self->loadByPage_ = !navigation.userGesture;
               go(allowed);
           });
}

void WebKitPage::askApp(const std::string& uri, const std::string& method, kit::WebViewNavigationType type,
                        std::shared_ptr<PageQuestion> question, std::function<void(bool)> answered) {
    pageQuestions_.push_back(question);
    auto self = shared_from_this();
    events_.decide(uri, method, type, "", [self, question, answered = std::move(answered)](bool allowed) {
        std::erase(self->pageQuestions_, question);
        answered(allowed);
    });
}

// Put to the app with the page's address; the page's load is untouched. A back the app asked for that
// goes back in a frame ends once the frame shows its entry, or after the patience.
void WebKitPage::decideFrame(WebKitPolicyDecision* decision, const Navigation& navigation,
                             bool holdIfWholeView) {
    const bool appsBack = backTarget_ && navigation.type == kit::WebViewNavigationType::BackForward;
    if (appsBack) backInFrame_ = true;
    auto self = shared_from_this();
    const unsigned back = backSerial_;
    const auto endBack = [self, back] {
        if (self->view_ && self->backTarget_ && self->backInFrame_ && back == self->backSerial_)
            self->endBackWithinDocument();
    };
    if (appsBack) after(patienceMs_, endBack);
    // A frame's entry that answered a form comes back by GET from the holder, or not at all.
    const bool byGet = bringsBackAForm(navigation);
    askFrame(navigation, [self, decision, navigation, holdIfWholeView, byGet, endBack](bool allowed) {
        if (!allowed || (byGet && !self->holds_->canHold())) {
            self->refuse(decision);
            endBack();
            return;
        }
        std::function<void()> first;
        if (holdIfWholeView) first = [self, navigation] { self->hold(navigation, true); };
        if (byGet) first = [self, navigation] { self->fetchAgainByGet(navigation); };
        self->letThrough(decision, navigation.uri, navigation.method, first);
    });
}

bool WebKitPage::bringsBackAForm(const Navigation& navigation) const {
    return !navigation.redirect && navigation.method != "GET" &&
           (restoring_ || navigation.type == kit::WebViewNavigationType::BackForward);
}

void WebKitPage::fetchAgainByGet(const Navigation& navigation) {
    holds_->hold(navigation.uri, navigation.method, false,
                 [uri = navigation.uri](bool, NavigationHolder::Answer answer) { answer(uri); });
}

void WebKitPage::askFrame(const Navigation& navigation, std::function<void(bool)> go) {
    const std::string page = shownAddress();
    auto self = shared_from_this();
    events_.decide(navigation.uri, navigation.method, navigation.type, page.empty() ? "about:blank" : page,
                   [self, uri = navigation.uri, go = std::move(go)](bool allowed) {
                       go(allowed && self->view_ && isWebAddress(uri));
                   });
}

// The engine tells where it loads as it sends the navigation's request, which then waits at the holder
// until the navigation is decided there. A step to an anchor may stay within its document and send
// none: it is decided as its frame's, and waits only if it loads the whole view. A form's post goes as
// its frame's: through the holder it would reach its server without its origin or its site's cookies.
void WebKitPage::decideOncePlaced(WebKitPolicyDecision* decision, const Navigation& navigation) {
    // The page being left for the user's 返回 starts nothing that could take its place.
    if (backUnderway()) {
        refuse(decision);
        return;
    }
    const bool holdable = holds_->canHold() && navigation.method == "GET" && isWebAddress(navigation.uri);
    if (!holdable || navigation.uri.find('#') != std::string::npos) {
        decideFrame(decision, navigation, holdable);
        return;
    }
    auto self = shared_from_this();
    letThrough(decision, navigation.uri, navigation.method,
               [self, navigation] { self->hold(navigation, false); });
}

void WebKitPage::hold(const Navigation& navigation, bool wholeViewOnly) {
    std::weak_ptr<WebKitPage> weak = weak_from_this();
    holds_->hold(navigation.uri, navigation.method, wholeViewOnly,
                 [weak, navigation](bool wholeView, NavigationHolder::Answer answer) {
                     auto self = weak.lock();
                     // No page of the app's own takes the place of a back the user gave.
                     if (!self || !self->view_ || (wholeView && self->backUnderway())) {
                         answer(std::nullopt);
                         return;
                     }
                     self->events_.work(+1);
                     // Refused, it goes nowhere, or to the load the app asked for in its place.
                     auto question = std::make_shared<PageQuestion>(PageQuestion{true, std::nullopt});
                     auto go = [self, navigation, question, answer = std::move(answer)](bool allowed) {
                         if (allowed) {
                             answer(navigation.uri);
                         } else {
                             answer(self->view_ ? question->instead : std::nullopt);
                         }
                         self->events_.work(-1);
                     };
                     if (wholeView) {
                         self->askPage(navigation, go, question);
                     } else {
                         self->askFrame(navigation, go);
                     }
                 });
}

GtkWidget* WebKitPage::createWindow(WebKitWebView*, WebKitNavigationAction* action, gpointer data) {
    auto* self = static_cast<WebKitPage*>(data);
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* uri = webkit_uri_request_get_uri(request);
    if (uri && *uri) self->openInThisView(uri, methodOf(request), navigationType(action));
    return nullptr;  // no second window: a phone's app web view has one page
}

void WebKitPage::openInThisView(const std::string& uri, const std::string& method, kit::WebViewNavigationType type) {
    if (backUnderway()) return;  // no page takes the place of a back the user gave
    askedByPage_ = false;
    auto self = shared_from_this();
    events_.work(+1);
    askApp(uri, method, type, std::make_shared<PageQuestion>(), [self, uri](bool allowed) {
        if (allowed && self->view_ && isWebAddress(uri)) self->load(uri, {}, false);
        self->events_.work(-1);
    });
}

void WebKitPage::allow(WebKitPolicyDecision* decision, const std::string& uri, const std::string& method,
                       WebKitBackForwardListItem* again) {
    if (again) {
        refuse(decision);
        keepItem(fetchingAgain_, again);
        g_object_unref(again);
        appNavigation_ = true;
        appLoad_ = AppLoad::Asked;
        if (view_) webkit_web_view_load_uri(view_, uri.c_str());
        return;
    }
    auto self = shared_from_this();
    letThrough(decision, uri, method, [self, method] { self->method_ = method; });
}

void WebKitPage::letThrough(WebKitPolicyDecision* decision, const std::string& uri, const std::string& method,
                            std::function<void()> first) {
    auto self = shared_from_this();
    auto use = [self, decision, uri, method, first] {
        // The page was closed while its cookies were handed over: its navigation goes nowhere.
        if (!self->view_) {
            self->refuse(decision);
            return;
        }
        // A hold left by a navigation to the same address that never sent its request (the page replaced
        // it meanwhile) would take this one's.
        self->holds_->letGo(uri, method);
        if (first) first();
        webkit_policy_decision_use(decision);
        g_object_unref(decision);
        self->events_.work(-1);
    };
    if (isWebAddress(uri)) {
        cookies_.take(uri, use);
    } else {
        use();
    }
}

bool WebKitPage::decideResponse(WebKitResponsePolicyDecision* response) {
    WebKitURIResponse* reply = webkit_response_policy_decision_get_response(response);
    SoupMessageHeaders* fields = webkit_uri_response_get_http_headers(reply);
    char* disposition = nullptr;
    const bool attachment = fields &&
                            soup_message_headers_get_content_disposition(fields, &disposition, nullptr) &&
                            g_ascii_strcasecmp(disposition, "attachment") == 0;
    g_free(disposition);
    const bool page = webkit_response_policy_decision_is_main_frame_main_resource(response);
    if (!attachment && webkit_response_policy_decision_is_mime_type_supported(response)) {
        // Before the page's first script runs: it sees the width it is laid out at. Whether the
        // page has a phone's viewport is known only once it is parsed, so a page not known to be
        // a desktop's gets the phone's width, and is fitted before it is shown if it is one.
        // The holder's No Content for a held navigation refused brings no page.
        const char* uri = webkit_uri_response_get_uri(reply);
        if (page && !holds_->isHolderAddress(uri ? uri : "")) fitAhead(knownDesktopPage(uri ? uri : ""));
        return false;  // the engine shows it
    }
    if (page) refusedDownload_ = true;
    webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(response));
    return true;
}

void WebKitPage::refuse(WebKitPolicyDecision* decision) {
    webkit_policy_decision_ignore(decision);
    g_object_unref(decision);
    events_.work(-1);
}

void WebKitPage::loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* self = static_cast<WebKitPage*>(data);
    if (event == WEBKIT_LOAD_STARTED) {
        // Whatever the engine asked or not, the app's go-ahead is used up: a later navigation
        // of the page's own is put to the app.
        self->appNavigation_ = false;
        self->appLoad_ = AppLoad::None;
        keepItem(self->backTarget_, nullptr);
        self->history_->loadStarted(self->fetchingAgain_);
        keepItem(self->fetchingAgain_, nullptr);
        if (!self->loading_) self->events_.work(+1);
        self->loading_ = true;
        self->failed_ = false;
        self->heldLoadEnded_ = false;
        self->refusedDownload_ = false;
        if (!self->restoring_ && self->holds_->startTold()) self->events_.started();
        return;
    }
    if (event == WEBKIT_LOAD_COMMITTED) self->committed();
    if (event != WEBKIT_LOAD_FINISHED || !self->loading_) return;
    self->history_->loadEnded();
    if (self->failed_) {
        self->endLoad(false);
        return;
    }
    self->loading_ = false;
    self->finish();
}

void WebKitPage::endLoad(bool fail) {
    const bool restored = std::exchange(restoring_, false);
    const bool held = std::exchange(heldLoadEnded_, false);
    if (fail && !restored)
        events_.failed(loadAddress(webkit_web_view_get_uri(view_)), "frame load interrupted", true, false);
    loading_ = false;
    fittedAhead_ = false;
    history_->loadEnded();
    if (std::exchange(backCut_, false)) {
        // The page's own navigation cut the back short before it was asked about: the back is taken
        // again, in a new process where the page no longer runs.
        keepItem(backTarget_, backEntry_);
        leaveForBackTarget();
    } else {
        keepItem(backEntry_, nullptr);
        if (!restored && !held) restoreShownPageSoon();
    }
    events_.work(-1);
}

// A load that ended without a page of its own may leave the engine without the page the app shows
// (a redirect to another scheme, refused, takes the page's process with it; one the engine blocks
// itself leaves the redirect's empty reply in its place): once no newer load has begun, that page
// comes back, from the engine's cache or by GET, unheard by the app, whose page it still is.
void WebKitPage::restoreShownPageSoon() {
    if (!shown_) return;
    events_.work(+1);
    auto self = shared_from_this();
    after(kLoadEndGraceMs, [self] {
        // A restore begun is a load from now: the work goes on until it ends, so nobody waiting
        // for the page finds it quiet before the engine has even started it. A load the app has
        // asked for, or its back, is newer though the engine has not begun it yet (a new process
        // takes a while to start).
        const bool asked = self->appNavigation_ || self->backTarget_ || self->backEntry_;
        if (self->view_ && !self->loading_ && !asked && !webkit_web_view_is_loading(self->view_) &&
            self->restoreShownPage())
            return;
        self->events_.work(-1);
    });
}

bool WebKitPage::restoreShownPage() {
    WebKitBackForwardListItem* current =
        webkit_back_forward_list_get_current_item(webkit_web_view_get_back_forward_list(view_));
    const char* uri = webkit_web_view_get_uri(view_);
    if (current == shown_ && uri && std::strcmp(uri, webkit_back_forward_list_item_get_uri(shown_)) == 0)
        return false;
    restoring_ = true;
    appNavigation_ = true;
    appLoad_ = AppLoad::Asked;
    loading_ = true;
    webkit_web_view_go_to_back_forward_list_item(view_, shown_);
    return true;
}

// The engine drops some refused hops (a redirect to a scheme it will not load) without a word:
// a load that stopped without an end of its own ends as refused.
void WebKitPage::loadingChanged(GObject*, GParamSpec*, gpointer data) {
    auto self = static_cast<WebKitPage*>(data)->shared_from_this();
    if (webkit_web_view_is_loading(self->view_) || !self->loading_) return;
    after(kLoadEndGraceMs, [self] {
        if (self->view_ && self->loading_ && !webkit_web_view_is_loading(self->view_)) self->endLoad(true);
    });
}

gboolean WebKitPage::loadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
    auto* self = static_cast<WebKitPage*>(data);
    self->failed_ = true;
    if (self->restoring_) return TRUE;
    const bool interrupted = error->domain == webkit_policy_error_quark() &&
                             error->code == WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE;
    const bool stopped =
        error->domain == webkit_network_error_quark() && error->code == WEBKIT_NETWORK_ERROR_CANCELLED;
    // Not the app's new load: the page's own navigation stopped the back's load as it began (the
    // page still runs: the back kept its process).
    if (stopped && self->backEntry_ && self->backMayStay_ && !self->appNavigation_) {
        self->backCut_ = true;
        return TRUE;
    }
    const bool cancelled = interrupted || stopped;
    const bool timedOut = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT);
    if (self->refusedDownload_) {
        self->events_.failed(self->loadAddress(uri), "the web view does not download files", false, false);
    } else if (!self->holds_->failureTold(uri ? uri : "")) {
        // A held navigation never let go has not left the page: nothing is brought back in its place.
        self->heldLoadEnded_ = true;
    } else {
        self->events_.failed(self->loadAddress(uri),
                             interrupted ? "frame load interrupted"
                             : cancelled ? "cancelled"
                                         : error->message,
                             cancelled, timedOut);
    }
    return TRUE;  // no error page of the engine's own: the page shown stays
}

gboolean WebKitPage::scriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
    auto* self = static_cast<WebKitPage*>(data);
    using Kind = kit::WebEngineBackend::DialogKind;
    Kind kind = Kind::Confirm;
    switch (webkit_script_dialog_get_dialog_type(dialog)) {
        case WEBKIT_SCRIPT_DIALOG_ALERT:
            kind = Kind::Alert;
            break;
        case WEBKIT_SCRIPT_DIALOG_PROMPT:
            kind = Kind::Prompt;
            break;
        case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
            kind = Kind::Leave;
            break;
        default:
            break;
    }
    // 返回 is the user's answer: the page is left without its question.
    if (kind == Kind::Leave && (self->backTarget_ || self->backEntry_)) {
        webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
        return TRUE;
    }
    // Handled here and left unanswered, it closes as read, refused, or cancelled (null).
    if (self->refusingDialogs_) {
        if (kind == Kind::Leave) self->stayed();
        return TRUE;
    }
    const char* message = webkit_script_dialog_get_message(dialog);
    const char* proposed = kind == Kind::Prompt ? webkit_script_dialog_prompt_get_default_text(dialog) : nullptr;
    const char* uri = webkit_web_view_get_uri(self->view_);
    // The page's script waits until the user has answered in the app's own alert.
    webkit_script_dialog_ref(dialog);
    std::weak_ptr<WebKitPage> weak = self->shared_from_this();
    self->events_.dialog(uri ? uri : "", kind, message ? message : "", proposed ? proposed : "",
                         [weak, dialog, kind](bool accepted, std::string text) {
                             if (kind == Kind::Confirm || kind == Kind::Leave)
                                 webkit_script_dialog_confirm_set_confirmed(dialog, accepted);
                             if (kind == Kind::Prompt && accepted)
                                 webkit_script_dialog_prompt_set_text(dialog, text.c_str());
                             webkit_script_dialog_close(dialog);
                             webkit_script_dialog_unref(dialog);
                             auto self = weak.lock();
                             if (self && kind == Kind::Leave && !accepted) self->stayed();
                         });
    return TRUE;
}

// A proxy of the environment's that asks for its login gets the one its address gives, as the app's own
// requests do; refused once, the load ends, cancelled. Any other question is the engine's, as before.
gboolean WebKitPage::authenticate(WebKitWebView*, WebKitAuthenticationRequest* request, gpointer data) {
    auto* self = static_cast<WebKitPage*>(data);
    const char* host = webkit_authentication_request_get_host(request);
    const EnvironmentProxy::Proxy* proxy =
        self->proxies_ && host && webkit_authentication_request_is_for_proxy(request)
            ? self->proxies_->at(host, static_cast<int>(webkit_authentication_request_get_port(request)))
            : nullptr;
    if (!proxy || proxy->user.empty()) return FALSE;
    if (webkit_authentication_request_is_retry(request)) {
        webkit_authentication_request_cancel(request);
        return TRUE;
    }
    WebKitCredential* login = webkit_credential_new(proxy->user.c_str(), proxy->password.c_str(),
                                                    WEBKIT_CREDENTIAL_PERSISTENCE_FOR_SESSION);
    webkit_authentication_request_authenticate(request, login);
    webkit_credential_free(login);
    return TRUE;
}

// The engine drops the navigation without a word, and goes on saying the view loads the address the
// app asked for: the load is told started and cancelled, and the view's address is not read until
// the next load begins.
void WebKitPage::stayed() {
    if (!view_ || appLoad_ != AppLoad::Asked) return;
    appLoad_ = AppLoad::Refused;
    appNavigation_ = false;
    const char* uri = webkit_web_view_get_uri(view_);
    events_.started();
    events_.failed(uri ? uri : "", "cancelled", true, false);
}

gboolean WebKitPage::damaged(GtkWidget*, GdkEvent*, gpointer data) {
    auto* self = static_cast<WebKitPage*>(data);
    if (self->committed_) self->drawnSinceCommit_ = true;
    self->frameDue();
    return FALSE;
}

void WebKitPage::fieldFocused(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer data) {
    auto* self = static_cast<WebKitPage*>(data);
    ++self->focusSerial_;
    if (std::exchange(self->tapFocusAwaited_, false))
        self->events_.editing(fieldFrom(resultText(webkit_javascript_result_get_js_value(message))));
}

void WebKitPage::tapLanded(WebKitUserContentManager*, JSCValue*, gpointer data) {
    static_cast<WebKitPage*>(data)->tapHandled();
}

void WebKitPage::frameShown(WebKitUserContentManager*, JSCValue*, gpointer data) {
    auto* self = static_cast<WebKitPage*>(data);
    if (self->backTarget_ && self->backInFrame_) self->endBackWithinDocument();
}

void WebKitPage::navigationStarts(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer data) {
    static_cast<WebKitPage*>(data)->places_.told(resultText(webkit_javascript_result_get_js_value(message)));
}

gboolean WebKitPage::processSaid(WebKitWebView*, WebKitUserMessage* message, gpointer data) {
    return static_cast<WebKitPage*>(data)->holds_->processSaid(message);
}

void WebKitPage::processEnded(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
    static_cast<WebKitPage*>(data)->holds_->processEnded();
}

void WebKitPage::tapHandled() {
    if (auto next = std::exchange(tapLanding_, nullptr)) next();
}

void WebKitPage::committed() {
    // The view's address moves on as soon as the next load is asked for: the page's own is kept.
    const char* uri = webkit_web_view_get_uri(view_);
    const std::string left = std::exchange(documentURI_, uri ? uri : "");
    // The page shown brought this one itself (or it came back): the same page again, whatever the
    // query. A stopped page stays stopped through such reloads only.
    const bool reloaded =
        (loadByPage_ || restoring_) && kit::pageAddress(documentURI_) == kit::pageAddress(left);
    if (refusingDialogs_ && !reloaded) {
        refusingDialogs_ = false;
        history_->clearStopped();
    }
    keepItem(backEntry_, nullptr);
    history_->loadCommitted(reloaded);
    places_.pageChanged();
    holds_->pageChanged();
    committed_ = true;
    drawnSinceCommit_ = false;
    ++pageSerial_;
    fittedAhead_ = false;
    tapFocusAwaited_ = false;
    picturingUndrawn_ = false;
    // The tap's page has gone: its click did its work.
    tapHandled();
    events_.committed(reloaded);
    pictureUndrawnSoon(pageSerial_);
}

void WebKitPage::pictureUndrawnSoon(unsigned page) {
    auto self = shared_from_this();
    after(kUndrawnMs, [self, page] {
        if (!self->view_ || page != self->pageSerial_ || !self->loading_ || self->drawnSinceCommit_) return;
        self->picturingUndrawn_ = true;
        self->frameDue();
        self->pictureUndrawnSoon(page);
    });
}

// Cookies back to the app, the picture, then the news: the page is whole when the app hears.
void WebKitPage::finish() {
    auto self = shared_from_this();
    const char* address = webkit_web_view_get_uri(view_);
    const std::string uri = address ? address : "about:blank";
    const std::string method = method_;
    const bool restored = std::exchange(restoring_, false);
    if (!restored) keepShownItem();
    // A whole page is shown as it is, drawn or not.
    drawnSinceCommit_ = committed_;
    cookies_.giveBack(uri, [self, uri, method, restored] {
        self->paint([self, uri, method, restored] {
            if (self->view_ && !restored) {
                const char* title = webkit_web_view_get_title(self->view_);
                WebKitBackForwardListItem* back = self->backTarget();
                const char* backURI = back ? webkit_back_forward_list_item_get_uri(back) : nullptr;
                WebKitWebResource* resource = webkit_web_view_get_main_resource(self->view_);
                WebKitURIResponse* response = resource ? webkit_web_resource_get_response(resource) : nullptr;
                const int status =
                    response ? static_cast<int>(webkit_uri_response_get_status_code(response)) : 0;
                self->events_.finished(uri, method, status, title ? title : "", backURI ? backURI : "");
            }
            self->events_.work(-1);
        });
    });
}

std::string WebKitPage::loadAddress(const char* uri) const {
    return uri ? holds_->standsFor(uri) : "";
}

std::string WebKitPage::shownAddress() const {
    // While a load the app asked for has not begun (or never will), or a load has not arrived, the
    // view's address is already the load's.
    const char* uri =
        history_->awaitsPage() || appLoad_ != AppLoad::None ? nullptr : webkit_web_view_get_uri(view_);
    return uri ? uri : documentURI_;
}

void WebKitPage::keepShownItem() {
    keepItem(shown_, webkit_back_forward_list_get_current_item(webkit_web_view_get_back_forward_list(view_)));
}

void WebKitPage::setScalesPageToFit(bool scales) {
    if (scalesPageToFit_ == scales) return;
    scalesPageToFit_ = scales;
    if (!view_ || !committed_) return;
    events_.work(+1);
    auto self = shared_from_this();
    paint([self] { self->events_.work(-1); });
}

void WebKitPage::fitAhead(bool desktop) {
    fittedAhead_ = true;
    webkit_web_view_set_zoom_level(view_, fittedZoom(!desktop));
}

bool WebKitPage::knownDesktopPage(const std::string& uri) const {
    return desktopPages_.count(kit::pageAddress(uri)) > 0;
}

void WebKitPage::rememberPage(const std::string& uri, bool desktop) {
    if (desktop) {
        desktopPages_.insert(kit::pageAddress(uri));
    } else {
        desktopPages_.erase(kit::pageAddress(uri));
    }
}

// A page written for a phone (a viewport) is shown as it is; another one, when the app asks for
// it, is laid out at a desktop width and zoomed out to fit the view's width.
double WebKitPage::fittedZoom(bool mobile) const {
    return scalesPageToFit_ && !mobile ? std::min(1.0, width_ / kDesktopWidth) : 1;
}

std::string WebKitPage::zoomText() const {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", view_ ? webkit_web_view_get_zoom_level(view_) : 1.0);
    return text;
}

void WebKitPage::frameDue() {
    if (!view_ || !committed_) return;
    if (painting_) {
        drawnWhilePainting_ = true;
        return;
    }
    if (frameQueued_) return;
    frameQueued_ = true;
    events_.work(+1);
    auto self = shared_from_this();
    after(kFrameMs, [self] {
        self->frameQueued_ = false;
        self->paintFrame();
    });
}

void WebKitPage::paintFrame() {
    painting_ = true;
    drawnWhilePainting_ = false;
    auto self = shared_from_this();
    paint([self] {
        self->painting_ = false;
        if (self->drawnWhilePainting_) self->frameDue();
        self->events_.work(-1);
    });
}

void WebKitPage::paint(std::function<void()> done) {
    // Nothing to show before a page has arrived (the engine's empty start page is no page), nor
    // of a new page before the engine has drawn it or it has waited too long for that.
    if (!view_ || !committed_ || !(drawnSinceCommit_ || picturingUndrawn_)) {
        done();
        return;
    }
    auto self = shared_from_this();
    const unsigned page = pageSerial_;
    evaluate(viewportScript(zoomText()), [self, page, done](const std::string& measured) {
        if (!self->view_ || page != self->pageSerial_) {
            done();
            return;
        }
        Viewport viewport;
        int editing = 0;
        int mobile = 0;
        const bool measuredAll =
            std::sscanf(measured.c_str(), "%lf %lf %lf %lf %d %d", &viewport.documentWidth,
                        &viewport.documentHeight, &viewport.x, &viewport.y, &editing, &mobile) == 6;
        // A whole page says for good whether it has a phone's viewport.
        if (measuredAll && !self->loading_) self->rememberPage(self->documentURI_, mobile == 0);
        // A page that did not answer (its script spins) keeps the zoom it has, and so does one whose
        // successor has been fitted and not yet arrived: that zoom is the next page's.
        const double zoom = measuredAll && !self->fittedAhead_ ? self->fittedZoom(mobile != 0)
                                                               : webkit_web_view_get_zoom_level(self->view_);
        if (std::abs(webkit_web_view_get_zoom_level(self->view_) - zoom) > 1e-6) {
            webkit_web_view_set_zoom_level(self->view_, zoom);
            after(kRelayoutMs, [self, done] { self->paint(done); });
            return;
        }
        viewport.editing = editing != 0;
        viewport.zoom = zoom;
        viewport.scrollSerial = self->scrollSerial_;
        self->snapshot(viewport, page, self->focusSerial_, std::move(done));
    });
}

void WebKitPage::snapshot(Viewport viewport, unsigned page, unsigned focusSerial, std::function<void()> done) {
    if (!view_) {
        done();
        return;
    }
    auto self = shared_from_this();
    auto finished = withPatience<bool>(
        patienceMs_, [done](bool) { done(); }, false);
    // The page as it shows, its selection included: a picture without the selection has the engine
    // draw it again, which would ask for another picture, and so on without end.
    webkit_web_view_get_snapshot(
        view_, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_INCLUDE_SELECTION_HIGHLIGHTING,
        nullptr, onAsync,
        then([self, finished, viewport, page, focusSerial](GObject* source, GAsyncResult* result) mutable {
            g_autoptr(GError) error = nullptr;
            cairo_surface_t* surface =
                webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
            if (surface && self->view_ && page == self->pageSerial_) {
                // The picture is in device pixels; say so, so that it is
                // drawn at its size in points.
                const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(self->view_));
                cairo_surface_set_device_scale(surface, scale, scale);
                // A field focused since the page was measured is focused still.
                if (self->focusSerial_ != focusSerial) viewport.editing = true;
                self->pictured_ = viewport;
                self->events_.painted(surface, viewport);
            }
            if (surface) cairo_surface_destroy(surface);
            finished(true);
        }));
}

void WebKitPage::repaintSoon() {
    frameDue();
}

void WebKitPage::evaluate(const std::string& script, std::function<void(std::string)> result) {
    if (!view_) {
        result({});
        return;
    }
    auto self = shared_from_this();
    auto answered = withPatience<std::string>(patienceMs_, std::move(result), {});
    webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, onAsync, then([self, answered](GObject* source, GAsyncResult* answer) {
                                            answered(scriptResult(source, answer));
                                        }));
}

void WebKitPage::scrollTo(double x, double y, unsigned serial) {
    if (!view_) return;
    char script[96];
    std::snprintf(script, sizeof script, "window.scrollTo(%.3f/%s, %.3f/%s)", x, zoomText().c_str(), y,
                  zoomText().c_str());
    auto self = shared_from_this();
    evaluate(script, [self, serial](const std::string&) {
        self->scrollSerial_ = serial;
        self->repaintSoon();
    });
}

void WebKitPage::click(double x, double y, double viewX, double viewY) {
    if (!view_) return;
    // The point is the document's; the viewport first scrolls to it when it is outside, then the
    // click lands where the viewport now has it.
    events_.work(+1);
    auto self = shared_from_this();
    const std::string zoom = zoomText();
    char script[320];
    std::snprintf(script, sizeof script,
                  "(function(x,y){if(y<scrollY||y>=scrollY+innerHeight)scrollTo(scrollX,Math.max(0,y-innerHeight/2));"
                  "if(x<scrollX||x>=scrollX+innerWidth)scrollTo(Math.max(0,x-innerWidth/2),scrollY);"
                  "return (scrollX*%s)+' '+(scrollY*%s);})(%.3f/%s,%.3f/%s)",
                  zoom.c_str(), zoom.c_str(), x, zoom.c_str(), y, zoom.c_str());
    evaluate(script, [self, x, y, viewX, viewY](const std::string& offset) {
        // A page too busy to say where it has scrolled is where the app shows it, within its ends:
        // the app's scroll reaches it before this click does.
        double left = std::clamp(viewX, 0.0, std::max(0.0, self->pictured_.documentWidth - self->width_));
        double top = std::clamp(viewY, 0.0, std::max(0.0, self->pictured_.documentHeight - self->height_));
        std::sscanf(offset.c_str(), "%lf %lf", &left, &top);
        self->clickAt(x - left, y - top);
    });
}

void WebKitPage::clickAt(double x, double y) {
    if (!view_) {
        events_.work(-1);
        return;
    }
    // An earlier tap still unheard of goes on first.
    tapHandled();
    tapFocusAwaited_ = true;
    auto self = shared_from_this();
    // The view stays busy until the page has handled the click (the engine takes it its own way,
    // after the calls below may have been answered), or for a page too slow to say so, a while.
    auto landed = withPatience<bool>(
        patienceMs_, [self](bool) { self->afterTap(); }, false);
    tapLanding_ = [landed] { landed(true); };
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
}

void WebKitPage::afterTap() {
    auto self = shared_from_this();
    evaluate(focusedFieldScript(), [self](const std::string& field) {
        // A field focused already says so here; one the click focuses later, or while a slow page
        // has not answered (""), says so itself.
        if (field == "false") {
            self->events_.editing(std::nullopt);
        } else if (!field.empty() && std::exchange(self->tapFocusAwaited_, false)) {
            self->events_.editing(fieldFrom(field));
        }
        self->paint([self] { self->events_.work(-1); });
    });
}

}  // namespace webengine
