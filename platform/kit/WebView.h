#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/TextInput.h"
#include "kit/View.h"
#include "kit/WebViewDelegate.h"
#include "net/Request.h"
#include "net/URL.h"

namespace gfx {
class Image;
}

namespace kit {

class ImageView;
class ScrollView;
class WebEnginePage;

// Shows web pages through the web engine (kit::WebEngine), which loads them with its own
// network stack, runs their scripts and applies their styles. Cookies are the shared cookie
// store's: a page gets the store's cookies before each navigation to the web and its own go
// back into the store after each load. The document is drawn as one picture (of its top part
// when it is very long) inside the scroll view (also the first subview), whose content size is
// the document's own height.
//
// Navigations: every one (an app's loadRequest or loadHTMLString, a link, a form's button, a
// script, goBack, reload) first asks the delegate's shouldStartLoadWithRequest with its type; the
// app's own are asked at once, inside the call. Only http and https addresses load (the delegate
// still hears about other addresses, so the app may handle them; an allowed one loads nothing);
// an HTML string loads with its base address, or "about:blank" without one. Each server
// redirect is asked about too (type Other, the next hop's address); refused, the load fails as
// cancelled ("frame load interrupted") and the page shown stays. App loads are GET requests
// (with the request's header fields); the pages' own forms post.
//
// Decision (a load started inside the delegate's decision): it wins. The navigation being
// decided is dropped whatever the answer.
//
// Events: each allowed navigation is a load that reports webViewDidStartLoad and then exactly
// one of webViewDidFinishLoad or didFailLoadWithError, on later turns of the main run loop, in
// order. A load replaced by a newer one fails as cancelled. An HTTP error status still
// finishes (the page shows the server's body); a transport failure fails and leaves the page
// shown as it was. When the finish is reported, `request` is the shown page's (its address
// after redirects) and the page is drawn. Without the engine (no display) a load fails at once
// with the reason.
//
// Touches: a tap clicks what the page has at that point; when that is a field, the web view
// takes the keyboard and typing goes into the field (return submits its form).
class WebView : public View, public TextInput {
public:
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
    bool canGoBack() const { return back_.has_value(); }
    void goBack();
    bool isLoading() const { return loading_; }
    // Whether a page was ever asked for (a screen may start its first load only once it is shown).
    bool hasBeenAskedToLoad() const { return loadSerial_ > 0; }
    // The request of the page shown; none before the first page has finished.
    const std::optional<net::Request>& request() const { return request_; }
    // The shown page's title, as its last finished load had it.
    const std::string& title() const { return title_; }

    // Runs the script in the page shown and answers its result as text ("" for undefined, null
    // or a script that does not answer within two seconds).
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);

    double contentHeight() const { return contentHeight_; }
    // Where the page shows an element whose own text (or a button's value) is `text`, in this
    // view's coordinates; none when the page has none or shows it outside the view.
    std::optional<Rect> rectOfText(const std::string& text);

    // Whether any web view loads, or the engine still has work to report (paints, decisions,
    // clicks): the shell's tours and the tests wait for it to end.
    static bool isBusy();

    void layoutSubviews() override;

    // Typing into the page's focused field.
    bool canBecomeFirstResponder() const override { return editing_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void forceResignFirstResponder() override;
    bool hasText() const override { return true; }
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    const TextInputTraits& traits() const override { return traits_; }

private:
    bool decide(const net::Request& request, WebViewNavigationType type);
    void navigate(const net::Request& request, WebViewNavigationType type, const std::function<void()>& go);
    bool ensurePage();
    void failWithoutEngine();
    void painted(std::shared_ptr<const gfx::Image> image, double documentHeight);
    void finished(const net::Request& shown, const std::string& title, const std::optional<net::Request>& back);
    void tapped(Point at);
    void setEditing(bool editing);
    void setLoading(bool loading);

    std::weak_ptr<WebViewDelegate> delegate_;
    std::shared_ptr<ScrollView> scrollView_;
    std::shared_ptr<ImageView> content_;
    std::shared_ptr<WebEnginePage> page_;
    std::string engineFailure_;
    Size pageSize_;
    double contentHeight_ = 0;
    bool scalesPageToFit_ = false;
    bool loading_ = false;
    bool editing_ = false;
    std::optional<net::Request> request_;
    std::optional<net::Request> back_;  // the page behind the one shown
    std::string title_;
    std::uint64_t loadSerial_ = 0;
    TextInputTraits traits_;
};

}  // namespace kit
