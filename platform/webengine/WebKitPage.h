#pragma once

#include <webkit2/webkit2.h>

#include <array>
#include <memory>
#include <string>

#include "kit/WebEngineBackend.h"
#include "platform/webengine/WebKitCookies.h"

namespace webengine {

// One page: an engine view in an offscreen window the size of the app's web view, scrolling its
// own document. Lives on the engine's thread; callbacks of the engine keep it alive through
// shared pointers.
class WebKitPage : public kit::WebEngineBackend::Page, public std::enable_shared_from_this<WebKitPage> {
public:
    using Events = kit::WebEngineBackend::Events;

    static std::shared_ptr<WebKitPage> create(WebKitWebContext* context, Events events);
    ~WebKitPage() override;

    void resize(int width, int height) override;
    void load(const std::string& uri, const std::vector<std::pair<std::string, std::string>>& headers) override;
    void loadHTML(const std::string& html, const std::string& baseURI) override;
    void reload() override;
    void goBack() override;
    void evaluate(const std::string& script, std::function<void(std::string)> result) override;
    void click(double x, double y) override;
    void scrollTo(double x, double y, unsigned serial) override;
    void setScalesPageToFit(bool scales) override;
    void repaintSoon() override;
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

    // A page's new-window request: decided as any navigation, and loaded in this view.
    void openInThisView(const std::string& uri, const std::string& method, kit::WebViewNavigationType type);
    void allow(WebKitPolicyDecision* decision, const std::string& uri, const std::string& method);
    void refuse(WebKitPolicyDecision* decision);
    void endLoad(bool failed);
    void finish();
    void fitToWidth(std::function<void()> done);
    void paint(std::function<void()> done);
    void snapshot(const kit::WebEngineBackend::Viewport& viewport, std::function<void()> done);
    void clickAt(double x, double y);
    std::string zoomText() const;

    Events events_;
    WebKitCookies cookies_;
    GtkWidget* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    // The next navigation was asked for by the app, which has decided it already.
    bool appNavigation_ = false;
    bool loading_ = false;  // between a load's start and its end
    bool failed_ = false;
    bool committed_ = false;  // a page has arrived
    bool scalesPageToFit_ = false;
    std::array<bool, 2> repaintQueued_{};  // the soon and the later repaint
    unsigned scrollSerial_ = 0;  // the app's last scroll taken
    int width_ = 1;
    std::string method_ = "GET";  // of the navigation being loaded
};

}  // namespace webengine
