#include "kit/WebView.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <utility>

#include "gfx/Image.h"
#include "kit/ImageView.h"
#include "kit/Keyboard.h"
#include "kit/KeyboardManager.h"
#include "kit/NavigationBar.h"
#include "kit/NavigationController.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/ViewController.h"
#include "kit/WebEngine.h"
#include "kit/WebEnginePage.h"
#include "kit/WebPageDialogs.h"
#include "kit/detail/WebFieldKeyboard.h"
#include "sys/RunLoop.h"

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

// Where element `e` is, as "x y width height" in document points (`z` points a CSS pixel).
constexpr const char* kDocumentRect =
    "var r=e.getBoundingClientRect();"
    "return [(r.left+window.scrollX)*z,(r.top+window.scrollY)*z,r.width*z,r.height*z].join(' ');";

// The element whose own text is the one asked for (the innermost).
std::string rectOfTextScript(const std::string& text, double zoom) {
    return std::string(
               "(function(t,z){var best=null;"
               "document.querySelectorAll('body *').forEach(function(e){"
               "var own=(e.tagName=='INPUT'?e.value:e.innerText||'').trim();"
               "if(own==t){var r=e.getBoundingClientRect();if(r.width>0&&r.height>0)best=e;}});"
               "if(!best)return '';var e=best;") +
           kDocumentRect + "})(" + javaScriptString(text) + "," + std::to_string(zoom) + ")";
}

// The element with the focus.
std::string focusedRectScript(double zoom) {
    return std::string("(function(z){var e=document.activeElement;if(!e||e==document.body)return '';") +
           kDocumentRect + "})(" + std::to_string(zoom) + ")";
}

std::optional<Rect> rectFrom(const std::string& text) {
    double x = 0, y = 0, width = 0, height = 0;
    if (std::sscanf(text.c_str(), "%lf %lf %lf %lf", &x, &y, &width, &height) != 4) return std::nullopt;
    return Rect(x, y, width, height);
}

// The bottom of the navigation bar over the screen that holds `view`, on screen; 0 without one.
double navigationBarBottom(const View& view) {
    for (const View* v = &view; v; v = v->superviewPointer()) {
        const auto controller = v->viewController();
        const auto navigation = controller ? controller->navigationController() : nullptr;
        if (!navigation) continue;
        const auto& bar = navigation->navigationBar();
        if (!bar || bar->isHidden() || !bar->window()) return 0;
        return bar->convertRect(bar->bounds(), nullptr).maxY();
    }
    return 0;
}

}  // namespace

WebView::WebView(const Rect& frame) : View(frame) {
    setBackgroundColor(gfx::Color::whiteColor());
    scrollView_ = std::make_shared<ScrollView>(Rect({0, 0}, bounds().size));
    scrollView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    addSubview(scrollView_);
    content_ = std::make_shared<ImageView>(Rect());
    scrollView_->addSubview(content_);
    // Taps anywhere the scroll view shows: a part scrolled into view before its picture is the page's too.
    std::weak_ptr<ScrollView> weakScroll = scrollView_;
    scrollView_->addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>([this, weakScroll](GestureRecognizer& tap) {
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
        auto self = weak.lock();
        if (!self) return;
        if (self->startsTold_ > 0) {
            --self->startsTold_;
        } else {
            self->started();
        }
    };
    events.committed = [weak](bool reloaded) {
        if (auto self = weak.lock()) self->committed(reloaded);
    };
    events.finished = [weak](const net::Request& shown, int status, const std::string& title,
                             const std::optional<net::Request>& back) {
        if (auto self = weak.lock()) self->finished(shown, status, title, back);
    };
    events.backChanged = [weak](const std::optional<net::Request>& back) {
        if (auto self = weak.lock()) self->back_ = back;
    };
    events.failed = [weak](const net::Error& error) {
        auto self = weak.lock();
        if (!self) return;
        self->setLoading(false);
        self->dialogs_->setLeaving(false);
        if (auto d = self->delegate()) d->didFailLoadWithError(*self, error);
    };
    events.painted = [weak](std::shared_ptr<const gfx::Image> image, const WebEngineBackend::Viewport& viewport) {
        if (auto self = weak.lock()) self->painted(std::move(image), viewport);
    };
    events.editing = [weak](const std::optional<WebEngineBackend::Field>& field) {
        auto self = weak.lock();
        if (!self) return;
        if (field) self->traits_.keyboardType = detail::webFieldKeyboardType(field->inputMode, field->type);
        self->setEditing(field.has_value());
    };
    events.dialog = [weak](const std::string& address, WebEngineBackend::DialogKind kind,
                           const std::string& message, const std::string& defaultText,
                           std::function<void(bool, const std::string&)> answer) {
        auto self = weak.lock();
        if (!self) {
            answer(false, {});
            return;
        }
        self->dialogs_->show(address, kind, message, defaultText, std::move(answer));
    };
    page_ = WebEnginePage::create(std::move(events));
    dialogs_ = std::make_unique<WebPageDialogs>([weak] {
        if (auto self = weak.lock()) self->page_->refuseDialogs();
    });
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
    const bool goes = allowed && loadSerial_ == loadsBefore;
    // A back or forward shows its entry where it was left; any other page, at its top.
    if (goes && !request.mainDocumentURL) keepsPlace_ = type == WebViewNavigationType::BackForward;
    return goes;
}

void WebView::navigate(const net::Request& request, WebViewNavigationType type, const std::function<void()>& go) {
    if (!decide(request, type)) return;
    ++loadSerial_;
    ensurePage();
    // The start is told at once, as a phone's web view does, not when the engine begins the load
    // (late for the first page of a session), whose start is then not told again. A load that
    // replaces one under way is told of after that one's end, from the engine, in order.
    if (!loading_) {
        ++startsTold_;
        std::weak_ptr<WebView> weak = weakOf(this);
        sys::RunLoop::main().post([weak] {
            if (auto self = weak.lock()) self->started();
        });
    }
    setLoading(true);
    go();
}

void WebView::started() {
    setLoading(true);
    // The page the keyboard typed into is going.
    setEditing(false);
    if (auto d = delegate()) d->webViewDidStartLoad(*this);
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
    navigate(*back_, WebViewNavigationType::BackForward, [this] {
        dialogs_->setLeaving(true);
        page_->goBack();
    });
}

void WebView::finished(const net::Request& shown, int status, const std::string& title,
                       const std::optional<net::Request>& back) {
    setLoading(false);
    dialogs_->setLeaving(false);
    request_ = shown;
    statusCode_ = status;
    title_ = title;
    back_ = back;
    if (!std::exchange(keepsPlace_, false)) {
        const EdgeInsets& inset = scrollView_->contentInset();
        scrollView_->setContentOffset({-inset.left, -inset.top});
    }
    if (auto d = delegate()) d->webViewDidFinishLoad(*this);
}

void WebView::committed(bool reloaded) {
    // The last page's picture goes with it: its links are no longer there.
    content_->setImage(nullptr);
    awaitingPicture_ = true;
    dialogs_->pageChanged(reloaded);
}

void WebView::painted(std::shared_ptr<const gfx::Image> image, const WebEngineBackend::Viewport& viewport) {
    awaitingPicture_ = false;
    const Size size = image->size();
    content_->setImage(std::move(image));
    content_->setFrame(Rect({viewport.x, viewport.y}, size));
    contentHeight_ = viewport.documentHeight;
    zoom_ = viewport.zoom;
    // A width within a rounding of the view's is the view's: no sideways scrolling for it.
    const double width = viewport.documentWidth > bounds().width() + 0.5 ? viewport.documentWidth : bounds().width();
    scrollView_->setContentSize({width, contentHeight_});
    // The page scrolled itself (a script, an anchor, a tap's scroll): the scroll view follows,
    // unless the user has moved it since. The page's own scrolling stops at its ends, where the
    // scroll view may go on (the keyboard's room).
    const Point offset = scrollView_->contentOffset();
    const double endX = std::max(0.0, viewport.documentWidth - bounds().width());
    const double endY = std::max(0.0, viewport.documentHeight - bounds().height());
    const bool moved = std::abs(std::clamp(offset.x, 0.0, endX) - viewport.x) > 0.5 ||
                       std::abs(std::clamp(offset.y, 0.0, endY) - viewport.y) > 0.5;
    if (moved && viewport.scrollSerial == scrollSerial_ && !scrollView_->isDragging()) {
        followingPage_ = true;
        scrollView_->setContentOffset({viewport.x, viewport.y});
        followingPage_ = false;
    }
    if (!viewport.editing && editing_) setEditing(false);
}

void WebView::scrollViewDidScroll(ScrollView&) {
    if (followingPage_ || !page_) return;
    page_->scrollTo(pageOffset(), ++scrollSerial_);
}

Point WebView::pageOffset() const {
    const Point offset = scrollView_->contentOffset();
    return {std::max(0.0, offset.x), std::max(0.0, offset.y)};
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
    const auto inContent = rectFrom(page_->evaluate(rectOfTextScript(text, zoom_)));
    if (!inContent) return std::nullopt;
    const Rect rect = scrollView_->convertRect(*inContent, this);
    if (!bounds().contains({rect.midX(), rect.midY()})) return std::nullopt;
    return rect;
}

void WebView::tapped(Point at) {
    // Between a new page's arrival and its first picture, what the person sees is not the page.
    if (page_ && !awaitingPicture_) page_->click(at, pageOffset());
}

void WebView::setEditing(bool editing) {
    editing_ = editing;
    if (editing) {
        if (becomeFirstResponder()) revealFocusedField();
    } else if (isFirstResponder()) {
        Keyboard::hide(*this);
        View::resignFirstResponder();
        setKeyboardInset({});
    }
}

void WebView::revealFocusedField() {
    if (!page_) return;
    std::weak_ptr<WebView> weak = weakOf(this);
    page_->evaluate(focusedRectScript(zoom_), [weak](const std::string& found) {
        auto self = weak.lock();
        const auto field = rectFrom(found);
        if (self && field && self->isFirstResponder()) self->placeAboveKeyboard(*field);
    });
}

// The part of this view the person sees while typing lies under the navigation bar and above the
// keyboard with its bar: the scroll view gets room for the rest, and the field moves into it (its
// top first when it is taller).
void WebView::placeAboveKeyboard(const Rect& field) {
    const Rect onScreen = convertRect(bounds(), nullptr);
    const auto& manager = KeyboardManager::shared();
    const double keyboardTop = Screen::bounds().height() - manager.coveredHeight();
    EdgeInsets room;
    room.top = std::max(0.0, navigationBarBottom(*this) - onScreen.minY());
    room.bottom = std::max(0.0, onScreen.maxY() - keyboardTop);
    setKeyboardInset(room);
    const double top = room.top;
    const double bottom = bounds().height() - room.bottom - manager.keyboardDistanceFromTextField();
    const Point offset = scrollView_->contentOffset();
    double y = offset.y;
    if (field.maxY() - y > bottom) y = field.maxY() - bottom;
    if (field.minY() - y < top) y = field.minY() - top;
    const Point target = scrollView_->clamped({offset.x, y});
    if (target != offset) scrollView_->setContentOffset(target);
}

void WebView::setKeyboardInset(const EdgeInsets& inset) {
    if (inset == keyboardInset_) return;
    EdgeInsets insets = scrollView_->contentInset();
    insets.top += inset.top - keyboardInset_.top;
    insets.bottom += inset.bottom - keyboardInset_.bottom;
    keyboardInset_ = inset;
    scrollView_->setContentInset(insets);
    const Point offset = scrollView_->contentOffset();
    if (scrollView_->clamped(offset) != offset) scrollView_->setContentOffset(scrollView_->clamped(offset));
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
    setKeyboardInset({});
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
