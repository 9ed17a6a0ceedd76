#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/View.h"
#include "kit/WebViewDelegate.h"
#include "net/Request.h"
#include "net/URL.h"

namespace net {
struct Response;
}

namespace kit {

class ScrollView;
class WebContentView;
class WebDocument;

// Shows web pages: loads them with net's HttpClient (each request on its own, not through the
// business request queue), carrying the shared cookie store's cookies that match each address
// and storing successful replies in the shared URL cache; parses them into a WebDocument and
// draws them as a WebContentView inside its scroll view (also its first subview), whose
// content size follows the page. There is no script engine.
//
// Navigations: every one (an app's loadRequest or loadHTMLString, a link, a form's button,
// goBack, reload) first asks the delegate's shouldStartLoadWithRequest, at once, with its type.
// Only http and https addresses load (Decision: the delegate still hears about other addresses,
// so the app may handle them; an allowed one loads nothing); an HTML string loads with its base
// address, or "about:blank" without one, as the request the delegate sees. Each server
// redirect of a load is asked about too (type Other, the next hop's request, as the phone
// platform does); allowed, the load goes on there without a new start; refused (or not a web
// address), the load fails as cancelled ("frame load interrupted") and the page shown stays. At
// most kMaxRedirects hops a load.
//
// Decision (a load started inside the delegate's decision): it wins. The navigation being
// decided is dropped whatever the answer, so "load another and refuse" and "load another and
// still allow" both load only the other page, and goBack inside the decision ("WinClose")
// goes back. A goBack without a page behind starts nothing, so the answer stands.
//
// Events: one load at a time; each allowed navigation is a load that reports
// webViewDidStartLoad and then exactly one of webViewDidFinishLoad or didFailLoadWithError, all
// on later turns of the main run loop, in order. A load replaced by a newer one fails with a
// Cancelled error before the newer one starts. An HTTP error status still finishes (the page
// shows the server's body); a transport failure fails and leaves the page shown as it was.
// When the finish is reported, `request` is the shown page's (its address after redirects),
// the page is parsed and the scroll view's content size is its height.
//
// History: finished pages in order; goBack loads the previous page again (Decision: from the
// shared URL cache when it holds the address, else from the server), reload the current one.
// Returning to a page that came from a form post posts again (form resubmitted).
class WebView : public View {
public:
    static constexpr int kMaxRedirects = 16;

    explicit WebView(const Rect& frame = Rect());
    ~WebView() override;

    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<WebViewDelegate>& delegate) { delegate_ = delegate; }
    const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }
    // Kept for the app; pages are always laid out at the view's width.
    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }

    void loadRequest(const net::Request& request);
    // A plain GET of the address; none (text that forms no address) loads nothing.
    void loadRequest(const std::optional<net::URL>& url);
    void loadHTMLString(const std::string& html, const std::optional<net::URL>& baseURL);
    void reload();
    bool canGoBack() const;
    void goBack();
    bool isLoading() const { return active_.has_value(); }
    // The request of the page shown; none before the first page has finished.
    const std::optional<net::Request>& request() const { return request_; }

    // Records the script. Answers "document.title" and "document.body.scrollHeight" (the page's
    // content height in whole points) from the page shown; any other script answers "".
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);
    const std::vector<std::string>& evaluatedScripts() const { return scripts_; }

    // The page shown (an empty one before the first has finished) and its height.
    const WebDocument& document() const { return *document_; }
    double contentHeight() const { return contentHeight_; }

    // Navigations the page starts, as a tap on its link or on its form's (first) submit button
    // does; `values` replace the fields of those names. Indexes out of range start nothing.
    void openLink(std::size_t index);
    void submitForm(std::size_t index, const std::map<std::string, std::string>& values = {});
    // Any navigation as the page would start it (tests; scripts of real pages).
    void navigateFromPage(const net::Request& request, WebViewNavigationType type);

    void layoutSubviews() override;

private:
    // A history entry: what loads the page again.
    struct Page {
        net::Request request;
        std::optional<std::string> html;
    };
    enum class Placement { Push, Replace, Move };
    struct Navigation {
        Page page;
        WebViewNavigationType type = WebViewNavigationType::Other;
        Placement placement = Placement::Push;
        std::size_t target = 0;  // Move: the history index
    };
    struct Load {
        std::uint64_t id = 0;
        Navigation navigation;
        int redirects = 0;
    };

    void navigate(Navigation navigation);
    void begin(Navigation navigation);
    void send(std::uint64_t id, net::Request request);
    void redirect(std::uint64_t id, net::Request next);
    void postCompletion(std::uint64_t id, net::Request request, net::Response response);
    void complete(std::uint64_t id, net::Request finalRequest, const net::Response& response);
    void fail(std::uint64_t id, const net::Error& error);
    void place(const Navigation& navigation, Page page);
    void show(std::shared_ptr<const WebDocument> document);
    void submit(std::size_t form, const std::vector<std::string>& values, std::optional<std::size_t> button);
    void historyNavigation(std::size_t index, WebViewNavigationType type, Placement placement);
    // Calls the delegate on a later turn of the main run loop (events keep their order).
    void postEvent(std::function<void(WebViewDelegate&, WebView&)> event);

    std::weak_ptr<WebViewDelegate> delegate_;
    std::shared_ptr<ScrollView> scrollView_;
    std::shared_ptr<WebContentView> content_;
    std::shared_ptr<const WebDocument> document_;
    double contentHeight_ = 0;
    double laidOutWidth_ = -1;
    bool scalesPageToFit_ = false;
    std::optional<net::Request> request_;
    std::vector<Page> history_;
    std::size_t current_ = 0;  // index of the page shown in history_
    std::optional<Load> active_;
    std::uint64_t loadSerial_ = 0;
    std::vector<std::string> scripts_;
};

}  // namespace kit
