#pragma once

#include <webkit2/webkit2.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "kit/WebEngineBackend.h"
#include "platform/webengine/EnvironmentProxy.h"
#include "platform/webengine/HeldNavigations.h"
#include "platform/webengine/NavigationPlace.h"
#include "platform/webengine/WebKitCookies.h"
#include "platform/webengine/WebKitHistory.h"

namespace webengine {

// One page: an engine view in an offscreen window the size of the app's web view, scrolling its
// own document. Lives on the engine's thread; callbacks of the engine keep it alive through
// shared pointers.
class WebKitPage : public kit::WebEngineBackend::Page, public std::enable_shared_from_this<WebKitPage> {
public:
    using Events = kit::WebEngineBackend::Events;

    // `proxies`: the environment's, which the page answers when they ask for their login (none: the
    // system's settings).
    static std::shared_ptr<WebKitPage> create(WebKitWebContext* context, NavigationHolder& holder,
                                              const EnvironmentProxy* proxies, Events events);
    ~WebKitPage() override;

    void resize(int width, int height) override;
    void load(const std::string& uri, const std::vector<std::pair<std::string, std::string>>& headers,
              bool forPage) override;
    void loadHTML(const std::string& html, const std::string& baseURI, bool phoneViewport) override;
    void reload() override;
    void goBack() override;
    void evaluate(const std::string& script, std::function<void(std::string)> result) override;
    void click(double x, double y, double viewX, double viewY) override;
    void scrollTo(double x, double y, unsigned serial) override;
    void setScalesPageToFit(bool scales) override;
    void repaintSoon() override;
    void refuseDialogs() override;
    void close() override;

private:
    WebKitPage(WebKitWebContext* context, Events events);

    static gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer self);
    static GtkWidget* createWindow(WebKitWebView*, WebKitNavigationAction* action, gpointer self);
    static void loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
    static gboolean loadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer self);
    static void loadingChanged(GObject*, GParamSpec*, gpointer self);
    static gboolean scriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer self);
    static gboolean authenticate(WebKitWebView*, WebKitAuthenticationRequest* request, gpointer self);
    static gboolean damaged(GtkWidget*, GdkEvent*, gpointer self);
    static void fieldFocused(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer self);
    static void tapLanded(WebKitUserContentManager*, JSCValue*, gpointer self);
    static void frameShown(WebKitUserContentManager*, JSCValue*, gpointer self);
    static void navigationStarts(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer self);
    static gboolean processSaid(WebKitWebView*, WebKitUserMessage* message, gpointer self);
    static void processEnded(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);

    struct Navigation {
        std::string uri;
        std::string method;
        kit::WebViewNavigationType type;
        bool redirect;
        bool userGesture;
    };
    using Where = NavigationPlace::Where;
    NavigationPlace::Facts factsOf(const Navigation& navigation) const;
    // `answer` with whether the page has a frame, none when it does not say in time.
    void askFrames(std::function<void(std::optional<bool>)> answer);
    void decide(WebKitPolicyDecision* decision, const Navigation& navigation, Where where);
    // A navigation of the page's own.
    void decidePage(WebKitPolicyDecision* decision, const Navigation& navigation);
    // One of a frame's, which keeps its own document; with `holdIfWholeView`, one that turns out to load
    // the whole view waits to be decided as the page's.
    void decideFrame(WebKitPolicyDecision* decision, const Navigation& navigation, bool holdIfWholeView);
    // A navigation whose place is not known yet: decided once the engine says where it loads.
    void decideOncePlaced(WebKitPolicyDecision* decision, const Navigation& navigation);
    // Its request waits at the holder until it is decided there.
    void hold(const Navigation& navigation, bool wholeViewOnly);
    // A step in the history, or the restore of the page shown, to an entry that answered a form: it
    // comes by GET, never posted a second time without the user's word.
    bool bringsBackAForm(const Navigation& navigation) const;
    // The next document request of the navigation, a frame's decided already, goes on from the holder by
    // GET.
    void fetchAgainByGet(const Navigation& navigation);
    // A navigation of the page's own put to the app. A held one's request goes on to where the app asks
    // to load as it decides it, in its place.
    struct PageQuestion {
        bool held = false;
        std::optional<std::string> instead;
    };
    // Put to the app as the page's own, or as a frame's with the page's address; `go` with the answer.
    void askPage(const Navigation& navigation, std::function<void(bool)> go,
                 std::shared_ptr<PageQuestion> question = std::make_shared<PageQuestion>());
    void askFrame(const Navigation& navigation, std::function<void(bool)> go);
    // Puts a navigation of the page's own to the app, among the questions it answers in turn.
    void askApp(const std::string& uri, const std::string& method, kit::WebViewNavigationType type,
                std::shared_ptr<PageQuestion> question, std::function<void(bool)> answered);

    // A reply the engine shows is fitted before the page's first script runs; one it would save
    // (an attachment, a type it cannot show) is a download, which no page may start: refused, its
    // load fails. Whether the decision is taken here.
    bool decideResponse(WebKitResponsePolicyDecision* response);

    // A page's new-window request: decided as any navigation, and loaded in this view.
    void openInThisView(const std::string& uri, const std::string& method, kit::WebViewNavigationType type);
    // `again` (a reference taken): the entry the navigation brings back, which answered a form;
    // it is fetched by GET instead.
    void allow(WebKitPolicyDecision* decision, const std::string& uri, const std::string& method,
               WebKitBackForwardListItem* again = nullptr);
    // Lets the navigation go once the page holds the app's cookies for it, `first` run before.
    void letThrough(WebKitPolicyDecision* decision, const std::string& uri, const std::string& method,
                    std::function<void()> first);
    void refuse(WebKitPolicyDecision* decision);
    void endLoad(bool failed);
    void restoreShownPageSoon();
    bool restoreShownPage();  // false when the shown page is still there
    // The address a load of the engine's stands for (a held request's own, for the holder's).
    std::string loadAddress(const char* uri) const;
    // The address of the document shown (its own history states included).
    std::string shownAddress() const;
    // The back-forward entry of the page the app was last told of.
    void keepShownItem();
    // Where 返回 goes: after a stop, past the stopped page and its own reloads.
    WebKitBackForwardListItem* backTarget() const;
    // From the user's 返回 until the back's page arrives: no navigation of the page's own takes its
    // place (a back within the document aside).
    bool backUnderway() const { return backEntry_ || (backTarget_ && backLeavesDocument_); }
    // The page was not left for the navigation that asked: one the app asked for never begins.
    void stayed();
    void reportBack();
    // Ends the page's process, then shows the back target in a new one.
    void leaveForBackTarget();
    void historyChanged();
    void endBackWithinDocument();
    // `answered` with whether the page's process answers within the patience.
    void answers(std::function<void(bool)> answered);
    void finish();
    void committed();
    // The engine draws nothing of a page before it holds enough of it to show: a short page whose
    // picture never ends would stay blank. Until it draws, the page is pictured as it is, a while
    // after its arrival and again each while its load lasts.
    void pictureUndrawnSoon(unsigned page);
    // The zoom for a page with a phone's viewport (`mobile`) or without one.
    double fittedZoom(bool mobile) const;
    // Lays the page about to arrive out at a desktop's width or a phone's, before its first script.
    void fitAhead(bool desktop);
    // Whether the page at `uri` is known to have no phone's viewport: this view has shown it
    // (queries aside).
    bool knownDesktopPage(const std::string& uri) const;
    void rememberPage(const std::string& uri, bool desktop);
    // A picture is due: the engine drew, or the app acted on the page. One frame for a burst.
    void frameDue();
    void paintFrame();
    void paint(std::function<void()> done);
    // `focusSerial`: the fields focused when the page was measured.
    void snapshot(kit::WebEngineBackend::Viewport viewport, unsigned pageSerial, unsigned focusSerial,
                  std::function<void()> done);
    void clickAt(double x, double y);
    // The tap sent last goes on: its click has been handled, or its page has gone.
    void tapHandled();
    void afterTap();
    std::string zoomText() const;

    Events events_;
    WebKitCookies cookies_;
    const EnvironmentProxy* proxies_ = nullptr;
    GtkWidget* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    // The next navigation was asked for by the app, which has decided it already.
    bool appNavigation_ = false;
    // A load the app asked for (a back included) has not begun, or never will: the page shown refused
    // to be left for it. The engine says the view's address is that load's meanwhile.
    enum class AppLoad { None, Asked, Refused };
    AppLoad appLoad_ = AppLoad::None;
    // The load under way was started by the page itself, without the user; and the app's next load
    // takes the place of such a navigation of the page's, the last put to the app.
    bool loadByPage_ = false;
    bool appLoadByPage_ = false;
    bool askedByPage_ = false;
    NavigationPlace places_;
    std::unique_ptr<HeldNavigations> holds_;
    // The page's navigations put to the app and not answered yet, oldest first: the app answers them in
    // turn, so a load it asks for as it decides one is the oldest's.
    std::deque<std::shared_ptr<PageQuestion>> pageQuestions_;
    bool loading_ = false;  // between a load's start and its end
    bool failed_ = false;
    bool committed_ = false;  // a page has arrived
    // The engine has drawn the page that arrived last: before, a picture would show it
    // half made, or blank, while its links already take taps.
    bool drawnSinceCommit_ = false;
    bool picturingUndrawn_ = false;  // the page is pictured though the engine has not drawn it
    unsigned pageSerial_ = 0;  // counts the pages arrived, so a picture of an earlier one is dropped
    bool scalesPageToFit_ = false;
    bool frameQueued_ = false;
    bool painting_ = false;
    bool drawnWhilePainting_ = false;
    bool refusingDialogs_ = false;
    bool refusedDownload_ = false;  // the load being ended was a download
    bool heldLoadEnded_ = false;    // the load being ended was held and never let go
    bool restoring_ = false;        // the load brings back the page shown
    WebKitBackForwardListItem* shown_ = nullptr;
    std::unique_ptr<WebKitHistory> history_;
    // The entry a back the app asked for goes to, until it has become a navigation or ended within
    // the document; `backFrom_` entries lay before the current one when it began.
    WebKitBackForwardListItem* backTarget_ = nullptr;
    int backFrom_ = 0;
    bool backMayStay_ = false;  // the back may end within the document: its process was kept
    bool backLeavesDocument_ = false;  // the back's entry is another document's
    // The entry the back the app asked for loads, until its page arrives: the page's own navigations
    // are refused meanwhile, so that none takes its place.
    WebKitBackForwardListItem* backEntry_ = nullptr;
    bool backCut_ = false;      // the page's own navigation stopped the back's load
    bool backInFrame_ = false;  // that back goes back in a frame, and ends once its document is shown
    unsigned backSerial_ = 0;   // counts the app's backs
    WebKitBackForwardListItem* fetchingAgain_ = nullptr;  // the entry the next load fetches by GET
    unsigned scrollSerial_ = 0;  // the app's last scroll taken
    // A tap has been sent and no field has said it got the focus since: the next that does
    // brings the keyboard (a script's focus without a tap does not).
    bool tapFocusAwaited_ = false;
    unsigned focusSerial_ = 0;  // counts the fields that got the focus
    std::function<void()> tapLanding_;  // what the tap sent last does once the page has handled it
    bool fittedAhead_ = false;  // a page's reply was fitted, and the page has not arrived yet
    std::set<std::string> desktopPages_;  // see knownDesktopPage
    std::string documentURI_;             // the address the page shown arrived at
    // The document's size as the last picture showed it.
    kit::WebEngineBackend::Viewport pictured_;
    // How long a call to the page's process, or a back in a frame, is waited for.
    guint patienceMs_;
    int width_ = 1;
    int height_ = 1;
    std::string method_ = "GET";  // of the navigation being loaded
};

}  // namespace webengine
