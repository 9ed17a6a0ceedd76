#include "kit/WebView.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cctype>
#include <cstdio>

#include "gfx/Image.h"
#include "kit/ImageView.h"
#include "kit/Keyboard.h"
#include "kit/ScrollView.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/WebEngine.h"
#include "kit/WebEnginePage.h"
#include "kit/WebViewDialog.h"
#include "kit/detail/WebFieldKeyboard.h"

namespace kit {

namespace {

bool isWebAddress(const net::URL& url) {
    std::string scheme = url.scheme();
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return (scheme == "http" || scheme == "https") && !url.host().empty();
}

net::URL blankPage() {
    return *net::URL::fromString("about:blank");
}

// The element whose own text is the one asked for (the innermost), as "x y width height" in
// document points (`zoom` points a CSS pixel).
std::string rectOfTextScript(const std::string& text, double zoom) {
    return "(function(t,z){var best=null;"
           "document.querySelectorAll('body *').forEach(function(e){"
           "var own=(e.tagName=='INPUT'?e.value:e.innerText||'').trim();"
           "if(own==t){var r=e.getBoundingClientRect();if(r.width>0&&r.height>0)best=e;}});"
           "if(!best)return '';var r=best.getBoundingClientRect();"
           "return [(r.left+window.scrollX)*z,(r.top+window.scrollY)*z,r.width*z,r.height*z].join(' ');})(" +
           javaScriptString(text) + "," + std::to_string(zoom) + ")";
}

}  // namespace

WebView::WebView(const Rect& frame) : View(frame) {
    setBackgroundColor(gfx::Color::whiteColor());
    scrollView_ = std::make_shared<ScrollView>(Rect({0, 0}, bounds().size));
    scrollView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    addSubview(scrollView_);
    content_ = std::make_shared<ImageView>(Rect());
    content_->setUserInteractionEnabled(true);
    scrollView_->addSubview(content_);
    std::weak_ptr<ScrollView> weakScroll = scrollView_;
    content_->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([this, weakScroll](GestureRecognizer& tap) {
        if (auto scroll = weakScroll.lock()) tapped(tap.locationInView(scroll.get()));
    }));
}

WebView::~WebView() {
    setLoading(false);
}

namespace {
std::atomic<int> loadingViews{0};
}  // namespace

bool WebView::isBusy() {
    return WebEngine::workInFlight() > 0 || loadingViews.load() > 0;
}

void WebView::setLoading(bool loading) {
    if (loading == loading_) return;
    loading_ = loading;
    loadingViews.fetch_add(loading ? 1 : -1);
}

void WebView::ensurePage() {
    if (page_) return;
    std::weak_ptr<WebView> weak = weakOf(this);
    WebEnginePage::Events events;
    events.decide = [weak](const net::Request& request, WebViewNavigationType type) {
        auto self = weak.lock();
        return self && self->decide(request, type);
    };
    events.started = [weak] {
        if (auto self = weak.lock()) {
            self->setLoading(true);
            // The page the keyboard typed into is going.
            self->setEditing(false);
            if (auto d = self->delegate()) d->webViewDidStartLoad(*self);
        }
    };
    events.finished = [weak](const net::Request& shown, int status, const std::string& title,
                             const std::optional<net::Request>& back) {
        if (auto self = weak.lock()) self->finished(shown, status, title, back);
    };
    events.failed = [weak](const net::Error& error) {
        auto self = weak.lock();
        if (!self) return;
        self->setLoading(false);
        if (auto d = self->delegate()) d->didFailLoadWithError(*self, error);
    };
    events.painted = [weak](std::shared_ptr<const gfx::Image> image, const WebEngineBackend::Viewport& viewport) {
        if (auto self = weak.lock()) self->painted(std::move(image), viewport);
    };
    events.editing = [weak](bool editing) {
        if (auto self = weak.lock()) self->setEditing(editing);
    };
    events.dialog = [](WebEngineBackend::DialogKind kind, const std::string& message, const std::string& defaultText,
                       std::function<void(bool, const std::string&)> answer) {
        WebViewDialog::show(kind, message, defaultText, std::move(answer));
    };
    page_ = WebEnginePage::create(std::move(events));
    pageSize_ = bounds().size;
    page_->resize(pageSize_);
    page_->setScalesPageToFit(scalesPageToFit_);
    scrollView_->addObserver(std::weak_ptr<WebView>(weak));
}

bool WebView::decide(const net::Request& request, WebViewNavigationType type) {
    auto keepAlive = sharedOf(this);  // the delegate may let go of this view while it decides
    const auto loadsBefore = loadSerial_;
    bool allowed = true;
    if (auto d = delegate()) allowed = d->shouldStartLoadWithRequest(*this, request, type);
    return allowed && loadSerial_ == loadsBefore;
}

void WebView::navigate(const net::Request& request, WebViewNavigationType type, const std::function<void()>& go) {
    if (!decide(request, type)) return;
    ++loadSerial_;
    ensurePage();
    setLoading(true);
    go();
}

void WebView::loadRequest(const net::Request& request) {
    if (!isWebAddress(request.url)) {
        decide(request, WebViewNavigationType::Other);
        return;
    }
    navigate(request, WebViewNavigationType::Other, [this, request] { page_->load(request); });
}

void WebView::loadRequest(const std::optional<net::URL>& url) {
    if (url) loadRequest(net::Request(*url));
}

void WebView::loadHTMLString(const std::string& html, const std::optional<net::URL>& baseURL) {
    const net::URL base = baseURL ? *baseURL : blankPage();
    navigate(net::Request(base), WebViewNavigationType::Other, [this, html, base] { page_->loadHTML(html, base); });
}

void WebView::reload() {
    if (!request_) return;
    const auto type =
        request_->method == "POST" ? WebViewNavigationType::FormResubmitted : WebViewNavigationType::Reload;
    navigate(*request_, type, [this] { page_->reload(); });
}

void WebView::goBack() {
    if (!back_) return;
    navigate(*back_, WebViewNavigationType::BackForward, [this] { page_->goBack(); });
}

void WebView::finished(const net::Request& shown, int status, const std::string& title,
                       const std::optional<net::Request>& back) {
    setLoading(false);
    request_ = shown;
    statusCode_ = status;
    title_ = title;
    back_ = back;
    const EdgeInsets& inset = scrollView_->contentInset();
    scrollView_->setContentOffset({-inset.left, -inset.top});
    if (auto d = delegate()) d->webViewDidFinishLoad(*this);
}

void WebView::painted(std::shared_ptr<const gfx::Image> image, const WebEngineBackend::Viewport& viewport) {
    const Size size = image->size();
    content_->setImage(std::move(image));
    content_->setFrame(Rect({viewport.x, viewport.y}, size));
    contentHeight_ = viewport.documentHeight;
    zoom_ = viewport.zoom;
    // A width within a rounding of the view's is the view's: no sideways scrolling for it.
    const double width = viewport.documentWidth > bounds().width() + 0.5 ? viewport.documentWidth : bounds().width();
    scrollView_->setContentSize({width, contentHeight_});
    // The page scrolled itself (a script, an anchor, a tap's scroll): the scroll view follows,
    // unless the user has moved it since.
    const Point offset = scrollView_->contentOffset();
    const bool moved = std::abs(std::max(0.0, offset.x) - viewport.x) > 0.5 ||
                       std::abs(std::max(0.0, offset.y) - viewport.y) > 0.5;
    if (moved && viewport.scrollSerial == scrollSerial_ && !scrollView_->isDragging()) {
        followingPage_ = true;
        scrollView_->setContentOffset({viewport.x, viewport.y});
        followingPage_ = false;
    }
    if (!viewport.editing && editing_) setEditing(false);
}

void WebView::scrollViewDidScroll(ScrollView& scrollView) {
    if (followingPage_ || !page_) return;
    const Point offset = scrollView.contentOffset();
    page_->scrollTo({std::max(0.0, offset.x), std::max(0.0, offset.y)}, ++scrollSerial_);
}

void WebView::setScalesPageToFit(bool scales) {
    scalesPageToFit_ = scales;
    if (page_) page_->setScalesPageToFit(scales);
}

void WebView::layoutSubviews() {
    if (!page_ || bounds().size == pageSize_) return;
    pageSize_ = bounds().size;
    page_->resize(pageSize_);
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
    if (!page_) return {};
    std::string result = page_->evaluate(script);
    page_->repaintSoon();
    return result;
}

std::optional<Rect> WebView::rectOfText(const std::string& text) {
    if (!page_) return std::nullopt;
    const std::string found = page_->evaluate(rectOfTextScript(text, zoom_));
    double x = 0, y = 0, width = 0, height = 0;
    if (std::sscanf(found.c_str(), "%lf %lf %lf %lf", &x, &y, &width, &height) != 4) return std::nullopt;
    const Rect inContent(x, y, width, height);
    const Rect rect = scrollView_->convertRect(inContent, this);
    if (!bounds().contains({rect.midX(), rect.midY()})) return std::nullopt;
    return rect;
}

void WebView::tapped(Point at) {
    if (page_) page_->click(at);
}

void WebView::setEditing(bool editing) {
    editing_ = editing;
    if (editing) {
        traits_.keyboardType = detail::focusedFieldKeyboardType(*page_);
        becomeFirstResponder();
    } else if (isFirstResponder()) {
        Keyboard::hide(*this);
        View::resignFirstResponder();
    }
}

bool WebView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!window() || !View::becomeFirstResponder()) return false;
    Keyboard::show(sharedOf(this));
    return true;
}

bool WebView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    forceResignFirstResponder();
    return true;
}

void WebView::forceResignFirstResponder() {
    if (!isFirstResponder()) return;
    editing_ = false;
    View::resignFirstResponder();
    Keyboard::hide(*this);
    if (page_) page_->run("document.activeElement && document.activeElement.blur()");
}

void WebView::insertText(const std::string& text) {
    if (!page_) return;
    if (text == "\n") {
        page_->run(
            "(function(){var e=document.activeElement;if(e&&e.form){"
            "if(e.form.requestSubmit)e.form.requestSubmit();else e.form.submit();}})()");
        return;
    }
    page_->run("document.execCommand('insertText', false, " + javaScriptString(text) + ")");
}

void WebView::deleteBackward() {
    if (page_) page_->run("document.execCommand('delete', false)");
}

}  // namespace kit
