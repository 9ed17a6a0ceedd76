#include "kit/WebView.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "kit/ScrollView.h"
#include "kit/WebContentView.h"
#include "kit/WebDocument.h"
#include "net/CookieStore.h"
#include "net/HttpClient.h"
#include "net/Response.h"
#include "net/URLCache.h"
#include "sys/RunLoop.h"

namespace kit {

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool isWebAddress(const net::URL& url) {
    const std::string scheme = lower(url.scheme());
    return (scheme == "http" || scheme == "https") && !url.host().empty();
}

// The "charset" parameter of a Content-Type value, empty when there is none.
std::string charsetOf(const net::Headers& headers) {
    const std::string type = lower(net::headerValue(headers, "Content-Type").value_or(""));
    const auto at = type.find("charset=");
    if (at == std::string::npos) return {};
    std::string charset = type.substr(at + 8);
    charset = charset.substr(0, charset.find(';'));
    charset.erase(std::remove(charset.begin(), charset.end(), '"'), charset.end());
    charset.erase(std::remove(charset.begin(), charset.end(), ' '), charset.end());
    return charset;
}

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The next hop of a redirect reply, as browsers make it: after a 303, and after a 301 or 302
// answering a POST, a plain GET; otherwise the same request at the new address. None when the
// reply is no redirect or its "Location" names no address.
std::optional<net::Request> redirectTarget(const net::Request& request, const net::Response& response) {
    if (!isRedirect(response.status)) return std::nullopt;
    const auto location = net::headerValue(response.headers, "Location");
    const auto url = location ? request.url.resolve(*location) : std::nullopt;
    if (!url) return std::nullopt;
    net::Request next = request;
    next.url = *url;
    const bool toGet = response.status == 303 ||
                       ((response.status == 301 || response.status == 302) && request.method == "POST");
    if (toGet && request.method != "HEAD") {
        next.method = "GET";
        next.body.clear();
        std::erase_if(next.headers, [](const auto& field) { return lower(field.first) == "content-type"; });
    }
    return next;
}

net::Error cancellation(const net::URL& url, const std::string& description = "cancelled") {
    return {net::ErrorCode::Cancelled, description, {{"description", description}, {"url", url.absoluteString()}}};
}

std::string withoutBlanks(const std::string& script) {
    std::string out;
    for (char c : script) {
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
    }
    while (!out.empty() && out.back() == ';') out.pop_back();
    return out;
}

}  // namespace

WebView::WebView(const Rect& frame) : View(frame), document_(std::make_shared<WebDocument>()) {
    setBackgroundColor(gfx::Color::whiteColor());
    scrollView_ = std::make_shared<ScrollView>(Rect({0, 0}, bounds().size));
    scrollView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    addSubview(scrollView_);
}

WebView::~WebView() = default;

void WebView::loadRequest(const net::Request& request) {
    navigate({{request, std::nullopt}});
}

void WebView::loadRequest(const std::optional<net::URL>& url) {
    if (url) loadRequest(net::Request(*url));
}

void WebView::loadHTMLString(const std::string& html, const std::optional<net::URL>& baseURL) {
    const net::URL address = baseURL ? *baseURL : *net::URL::fromString("about:blank");
    navigate({{net::Request(address), html}});
}

void WebView::reload() {
    if (!history_.empty()) historyNavigation(current_, WebViewNavigationType::Reload, Placement::Replace);
}

bool WebView::canGoBack() const {
    return !history_.empty() && current_ > 0;
}

void WebView::goBack() {
    if (canGoBack()) historyNavigation(current_ - 1, WebViewNavigationType::BackForward, Placement::Move);
}

void WebView::historyNavigation(std::size_t index, WebViewNavigationType type, Placement placement) {
    const Page& page = history_[index];
    if (page.request.method == "POST") type = WebViewNavigationType::FormResubmitted;
    navigate({page, type, placement, index});
}

void WebView::openLink(std::size_t index) {
    const auto& links = document_->links();
    if (index >= links.size() || !links[index].url) return;
    navigate({{net::Request(*links[index].url), std::nullopt}, WebViewNavigationType::LinkClicked});
}

void WebView::submitForm(std::size_t index, const std::map<std::string, std::string>& values) {
    const auto& forms = document_->forms();
    if (index >= forms.size()) return;
    auto shown = content_->formValues(index);
    for (std::size_t i = 0; i < forms[index].fields.size(); ++i) {
        const auto replaced = values.find(forms[index].fields[i].name);
        if (replaced != values.end()) shown[i] = replaced->second;
    }
    submit(index, shown, forms[index].buttons.empty() ? std::nullopt : std::optional<std::size_t>(0));
}

void WebView::submit(std::size_t form, const std::vector<std::string>& values,
                     std::optional<std::size_t> button) {
    const WebForm& submitted = document_->forms()[form];
    auto request = submitted.submission(values, button ? &submitted.buttons[*button] : nullptr);
    if (request) navigate({{*request, std::nullopt}, WebViewNavigationType::FormSubmitted});
}

void WebView::navigateFromPage(const net::Request& request, WebViewNavigationType type) {
    navigate({{request, std::nullopt}, type});
}

void WebView::navigate(Navigation navigation) {
    auto keepAlive = sharedOf(this);  // the delegate may let go of this view while it decides
    const auto loadsBefore = loadSerial_;
    bool allowed = true;
    if (auto d = delegate())
        allowed = d->shouldStartLoadWithRequest(*this, navigation.page.request, navigation.type);
    if (!allowed || loadSerial_ != loadsBefore) return;
    if (!navigation.page.html && !isWebAddress(navigation.page.request.url)) return;
    begin(std::move(navigation));
}

void WebView::begin(Navigation navigation) {
    if (active_) {
        const net::Error error = cancellation(active_->navigation.page.request.url);
        postEvent([error](WebViewDelegate& d, WebView& view) { d.didFailLoadWithError(view, error); });
    }
    const auto id = ++loadSerial_;
    active_ = Load{id, navigation};
    postEvent([](WebViewDelegate& d, WebView& view) { d.webViewDidStartLoad(view); });

    const net::Request& request = navigation.page.request;
    if (navigation.page.html) {
        net::Response response;
        response.status = 200;
        response.url = request.url;
        response.body = *navigation.page.html;
        postCompletion(id, request, std::move(response));
        return;
    }
    if (navigation.type == WebViewNavigationType::BackForward && request.method == "GET") {
        if (auto cached = net::URLCache::shared()->cachedResponse(request.url)) {
            postCompletion(id, request, std::move(*cached));
            return;
        }
    }
    send(id, request);
}

void WebView::send(std::uint64_t id, net::Request request) {
    request.cookieStore = net::CookieStore::shared();
    request.cache = net::URLCache::shared();
    // Each hop is decided by the delegate, as the first was.
    request.followsRedirects = false;
    std::weak_ptr<WebView> weak = weakOf(this);
    net::RequestCallbacks callbacks;
    callbacks.completed = [weak, id, request](const net::Response& response) {
        auto self = weak.lock();
        if (!self) return;
        if (auto next = redirectTarget(request, response)) {
            self->redirect(id, std::move(*next));
        } else {
            self->complete(id, request, response);
        }
    };
    callbacks.failed = [weak, id](const net::Error& error) {
        if (auto self = weak.lock()) self->fail(id, error);
    };
    net::HttpClient::shared().send(std::move(request), std::move(callbacks));
}

void WebView::redirect(std::uint64_t id, net::Request next) {
    if (!active_ || active_->id != id) return;
    if (++active_->redirects > kMaxRedirects) {
        fail(id, cancellation(next.url, "too many redirects"));
        return;
    }
    auto keepAlive = sharedOf(this);
    bool allowed = true;
    if (auto d = delegate()) allowed = d->shouldStartLoadWithRequest(*this, next, WebViewNavigationType::Other);
    // A load started inside the decision has replaced this one.
    if (!active_ || active_->id != id) return;
    if (!allowed || !isWebAddress(next.url)) {
        fail(id, cancellation(next.url, "frame load interrupted"));
        return;
    }
    send(id, std::move(next));
}

void WebView::postCompletion(std::uint64_t id, net::Request request, net::Response response) {
    sys::RunLoop::main().post(
        [weak = weakOf(this), id, request = std::move(request), response = std::move(response)] {
            if (auto self = weak.lock()) self->complete(id, request, response);
        });
}

void WebView::complete(std::uint64_t id, net::Request finalRequest, const net::Response& response) {
    if (!active_ || active_->id != id) return;
    const Navigation navigation = std::move(active_->navigation);
    active_.reset();
    finalRequest.url = response.url;
    const std::optional<net::URL> base =
        isWebAddress(response.url) ? std::optional(response.url) : std::nullopt;
    show(std::make_shared<const WebDocument>(
        WebDocument::parse(response.body, base, charsetOf(response.headers))));
    place(navigation, {finalRequest, navigation.page.html});
    request_ = finalRequest;
    if (auto d = delegate()) d->webViewDidFinishLoad(*this);
}

void WebView::fail(std::uint64_t id, const net::Error& error) {
    if (!active_ || active_->id != id) return;
    active_.reset();
    if (auto d = delegate()) d->didFailLoadWithError(*this, error);
}

void WebView::place(const Navigation& navigation, Page page) {
    const bool known = !history_.empty();
    if (navigation.placement == Placement::Replace && known) {
        history_[current_] = std::move(page);
    } else if (navigation.placement == Placement::Move && navigation.target < history_.size()) {
        current_ = navigation.target;
        history_[current_] = std::move(page);
    } else {
        if (known)
            history_.erase(history_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, history_.end());
        history_.push_back(std::move(page));
        current_ = history_.size() - 1;
    }
}

void WebView::show(std::shared_ptr<const WebDocument> document) {
    document_ = std::move(document);
    if (content_) content_->removeFromSuperview();
    std::weak_ptr<WebView> weak = weakOf(this);
    WebContentView::Actions actions{[weak](std::size_t link) {
                                        if (auto self = weak.lock()) self->openLink(link);
                                    },
                                    [weak](std::size_t form, std::size_t button) {
                                        if (auto self = weak.lock())
                                            self->submit(form, self->content_->formValues(form), button);
                                    }};
    content_ = std::make_shared<WebContentView>(document_, std::move(actions));
    scrollView_->addSubview(content_);
    laidOutWidth_ = -1;
    layoutSubviews();
    const EdgeInsets& inset = scrollView_->contentInset();
    scrollView_->setContentOffset({-inset.left, -inset.top});
}

void WebView::layoutSubviews() {
    const double width = bounds().width();
    if (!content_ || width == laidOutWidth_) return;
    laidOutWidth_ = width;
    contentHeight_ = content_->layOutForWidth(width);
    scrollView_->setContentSize({width, contentHeight_});
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
    scripts_.push_back(script);
    const std::string asked = withoutBlanks(script);
    if (asked == "document.title") return document_->title();
    if (asked == "document.body.scrollHeight") return std::to_string(std::llround(contentHeight_));
    return {};
}

void WebView::postEvent(std::function<void(WebViewDelegate&, WebView&)> event) {
    sys::RunLoop::main().post([weak = weakOf(this), event = std::move(event)] {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate()) event(*d, *self);
    });
}

}  // namespace kit
