#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/ScrollViewObserver.h"
#include "kit/TextInput.h"
#include "kit/View.h"
#include "kit/WebEngineBackend.h"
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
class WebPageDialogs;

// Shows web pages through the web engine (kit::WebEngine), which loads them with its own
// network stack, runs their scripts and applies their styles. Cookies are the shared cookie
// store's: a page gets the store's cookies before each navigation to the web and its own go
// back into the store after each load, every attribute kept (an HttpOnly cookie stays hidden
// from the page's scripts). The engine's view is this view's size and scrolls its own document,
// as a phone's does: the picture shown is the engine's viewport (fixed bars and screen-height
// sections where the page puts them), the scroll view (also the first subview) has the
// document's size as its content size and the viewport's place as its offset, and its gestures
// and wheel scroll the page. A page without a mobile viewport is laid out at a desktop width
// and scaled to fit when scalesPageToFit is set.
//
// Navigations: every one (an app's loadRequest or loadHTMLString, a link, a form's button, a
// script, goBack, reload) first asks the delegate's shouldStartLoadWithRequest with its type; the
// app's own are asked at once, inside the call. Only http and https addresses load (the delegate
// still hears about other addresses, so the app may handle them; an allowed one loads nothing);
// an HTML string loads with its base address, or "about:blank" without one. Each server
// redirect is asked about too (type Other, the next hop's address); refused, the load fails as
// cancelled ("frame load interrupted") and the page shown stays. A page's request for a new
// window (window.open, a link with a target) is decided the same way and, allowed, loads in this
// view. A frame's navigation is decided the same way, its request's mainDocumentURL the page's
// address; it loads in the frame, and tells no start or finish. App loads are GET requests
// (with the request's header fields); the pages' own forms post.
//
// Decision (a load started inside the delegate's decision): it wins. The navigation being
// decided is dropped whatever the answer.
//
// Events: each allowed navigation is a load that reports webViewDidStartLoad and then exactly
// one of webViewDidFinishLoad or didFailLoadWithError, on later turns of the main run loop, in
// order; an app's load asked for while none is under way reports its start on the next turn,
// without waiting for the engine. A goBack within the document (to a page's own anchor or history
// state) reports both at once, as the engine loads nothing for it; one in a frame, once the frame
// shows its entry. A load replaced by a newer one fails as
// cancelled. An HTTP error status still finishes (the page shows the server's body); a transport failure
// fails and leaves the page shown as it was. When the finish is reported, `request` is the shown page's (its
// address after redirects) and the page is drawn, at its top, or after a back or forward where the
// engine keeps its entry's place. Without the engine (no display) a load fails with the
// reason. The view never downloads: a reply it would save as a file (an attachment, a type it does not show)
// fails its load. Nor does a page print, or open a file chooser (it closes at once, as cancelled).
//
// Drawing: the page is drawn each time the engine draws it (its scripts, timers, late pictures and
// its own scrolling included), and a page the engine has not drawn a while after its arrival (it
// draws none before it holds enough of it) as it is, again and again while it loads. Once a new
// page has arrived in place of the last one, nothing of the last one shows and taps reach
// nothing, until the new page's first picture.
//
// Touches: a tap anywhere the scroll view shows clicks what the page has at that point, also on a
// part scrolled into view before its picture; when that is a field, the web view
// takes the keyboard and typing goes into the field (return submits its form). The keyboard goes
// when a navigation starts or the field loses the focus. While the keyboard is up the page, not the
// screen, moves: it scrolls its field between the navigation bar and the keyboard with its bar,
// past the page's end if need be. A script's alert, confirm or prompt is the app's own alert
// titled with the page's host (WebPageDialogs), and the script goes on with the user's answer; so is
// a page's question before a link or a script of its own leaves it (确定 goes on, 取消 stays). A
// navigation the page is not left for does not happen; one the app asked for fails as cancelled.
class WebView : public View, public TextInput, public ScrollViewObserver {
public:
    explicit WebView(const Rect& frame = Rect());
    ~WebView() override;

    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<WebViewDelegate>& delegate) { delegate_ = delegate; }
    const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }
    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales);

    void loadRequest(const net::Request& request);
    // A plain GET of the address; none (text that forms no address) loads nothing.
    void loadRequest(const std::optional<net::URL>& url);
    void loadHTMLString(const std::string& html, const std::optional<net::URL>& baseURL);
    void reload();
    // Back is one entry back, as the engine goes (a page's own anchors and history states included);
    // after a back the page undid at once (it pushed an entry again), the page before the document;
    // after a stop of the page's dialogs, the page before it and its own reloads. A back within the
    // document ends at once. A page that holds the user (its dialogs were stopped, or it does not
    // answer within 3 s) loses its process first; an entry that answered a form comes back by GET,
    // never posted again. The page is left without asking its question before it is left; from
    // the call until the back's page is there, the page left shows no dialog and starts no
    // navigation.
    bool canGoBack() const { return back_.has_value(); }
    void goBack();
    bool isLoading() const { return loading_; }
    // Whether a page was ever asked for (a screen may start its first load only once it is shown).
    bool hasBeenAskedToLoad() const { return loadSerial_ > 0; }
    // The request of the page shown; none before the first page has finished.
    const std::optional<net::Request>& request() const { return request_; }
    // The HTTP status the shown page came with; 0 for a page from no server.
    int statusCode() const { return statusCode_; }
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
    // The scroll view moved: the page follows.
    void scrollViewDidScroll(ScrollView& scrollView) override;

    // Typing into the page's focused field.
    bool canBecomeFirstResponder() const override { return editing_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void forceResignFirstResponder() override;
    bool hasText() const override { return true; }
    bool keepsFocusAboveKeyboard() const override { return true; }
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    const TextInputTraits& traits() const override { return traits_; }

private:
    bool decide(const net::Request& request, WebViewNavigationType type);
    void navigate(const net::Request& request, WebViewNavigationType type, const std::function<void()>& go);
    void ensurePage();
    void started();
    void painted(std::shared_ptr<const gfx::Image> image, const WebEngineBackend::Viewport& viewport);
    void finished(const net::Request& shown, int status, const std::string& title,
                  const std::optional<net::Request>& back);
    void committed(bool reloaded);
    void tapped(Point at);
    // Where the scroll view shows the page's viewport, as the page scrolls to it.
    Point pageOffset() const;
    void setEditing(bool editing);
    // Asks the page where its focused field is, then scrolls it into the part the keyboard leaves.
    void revealFocusedField();
    void placeAboveKeyboard(const Rect& field);
    void setKeyboardInset(const EdgeInsets& inset);
    void setLoading(bool loading);

    std::weak_ptr<WebViewDelegate> delegate_;
    std::shared_ptr<ScrollView> scrollView_;
    std::shared_ptr<ImageView> content_;
    std::shared_ptr<WebEnginePage> page_;
    std::unique_ptr<WebPageDialogs> dialogs_;
    Size pageSize_;
    double contentHeight_ = 0;
    double zoom_ = 1;  // points per CSS pixel of the page shown
    unsigned scrollSerial_ = 0;  // of the last scroll sent to the page
    bool followingPage_ = false;  // the offset is being set to the page's own
    bool scalesPageToFit_ = false;
    bool loading_ = false;
    bool editing_ = false;
    bool awaitingPicture_ = false;  // a new page has arrived and not yet been drawn
    bool keepsPlace_ = false;       // the load under way steps back or forward in the history
    EdgeInsets keyboardInset_;      // the scroll view's room for the keyboard, above its own insets
    std::optional<net::Request> request_;
    int statusCode_ = 0;
    std::optional<net::Request> back_;  // the page behind the one shown
    std::string title_;
    std::uint64_t loadSerial_ = 0;
    unsigned startsTold_ = 0;  // loads told of as started whose start the engine has not yet reported
    TextInputTraits traits_;
};

}  // namespace kit
