#pragma once

#include <webkit2/webkit2.h>

#include <array>
#include <memory>
#include <string>

#include "kit/WebEngineBackend.h"

namespace webengine {

// One page: an engine view in an offscreen window the size of the app's web view. Lives on the
// engine's thread; callbacks of the engine keep it alive through shared pointers.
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
    void repaintSoon() override;
    void close() override;

private:
    explicit WebKitPage(Events events) : events_(std::move(events)) {}

    static gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer self);
    static void loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
    static gboolean loadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer self);

    void allow(WebKitPolicyDecision* decision, const std::string& uri, const std::string& method);
    void refuse(WebKitPolicyDecision* decision);
    void takeStoreCookies(const std::string& uri, std::function<void()> done);
    void giveCookiesBack(const std::string& uri, std::function<void()> done);
    void finish();
    void paint(std::function<void()> done);
    void snapshot(double documentHeight, std::function<void()> done);
    void setWindowHeight(int height);
    void clickAt(double x, double y);

    Events events_;
    GtkWidget* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    WebKitCookieManager* cookies_ = nullptr;
    // The next navigation was asked for by the app, which has decided it already.
    bool appNavigation_ = false;
    bool loading_ = false;  // between a load's start and its end
    bool failed_ = false;
    bool committed_ = false;  // a page has arrived
    std::array<bool, 2> repaintQueued_{};  // the soon and the later repaint
    int width_ = 1;
    int viewHeight_ = 1;    // the app's web view
    int windowHeight_ = 1;  // the engine's window: the view's, or the document's when longer
    std::string method_ = "GET";  // of the navigation being loaded
};

}  // namespace webengine
