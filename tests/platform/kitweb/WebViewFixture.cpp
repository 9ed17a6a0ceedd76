/*
 * Turns what a web view tells its delegate into short strings and reads single pixels of the drawn
 * page, so that tests can compare both with plain values. SetUp gives each test a new view over
 * emptied shared stores, with the recorder as its delegate. A load then goes through open(), which
 * waits for the page to come to rest, so the recorded events and shownAt() can be checked right
 * after it.
 */
#include "WebViewFixture.h"

#include "gfx/Image.h"
#include "kit/ImageView.h"
#include "kit/ScrollView.h"
#include "net/CookieStore.h"
#include "net/URLCache.h"
#include "support/UiDriver.h"

namespace webtest {

namespace {

const char* typeName(kit::WebViewNavigationType type) {
    switch (type) {
        case kit::WebViewNavigationType::LinkClicked:
            return "LinkClicked";
        case kit::WebViewNavigationType::FormSubmitted:
            return "FormSubmitted";
        case kit::WebViewNavigationType::BackForward:
            return "BackForward";
        case kit::WebViewNavigationType::Reload:
            return "Reload";
        case kit::WebViewNavigationType::FormResubmitted:
            return "FormResubmitted";
        case kit::WebViewNavigationType::Other:
            return "Other";
    }
    return "?";
}

void clearSharedStores() {
    auto cookies = net::CookieStore::shared();
    for (const auto& cookie : cookies->cookies()) cookies->deleteCookie(cookie);
    net::URLCache::shared()->removeAllCachedResponses();
}

}  // namespace

bool RecordingDelegate::shouldStartLoadWithRequest(kit::WebView& webView, const net::Request& request,
                                                   kit::WebViewNavigationType type) {
    std::string event = "decide " + std::string(typeName(type)) + " " + shorten(request.url);
    if (request.mainDocumentURL) event += " in " + shorten(*request.mainDocumentURL);
    // Recorded before `decide` runs, so a load started inside the decision adds its own event
    // after this one.
    events.push_back(event);
    return decide ? decide(webView, request) : true;
}

void RecordingDelegate::webViewDidFinishLoad(kit::WebView& webView) {
    events.push_back("finish " + (webView.request() ? shorten(webView.request()->url) : std::string("?")));
}

void RecordingDelegate::didFailLoadWithError(kit::WebView&, const net::Error& error) {
    // A refused download therefore reads the same as a closed port.
    events.push_back(error.code == net::ErrorCode::Cancelled ? "fail cancelled" : "fail connection");
}

std::string RecordingDelegate::shorten(const net::URL& url) const {
    const std::string& text = url.absoluteString();
    // Only a match at the very start is cut, so another server's address stays whole.
    return text.rfind(prefix_, 0) == 0 ? text.substr(prefix_.size()) : text;
}

void WebViewTest::SetUp() {
    UiTest::SetUp();
    clearSharedStores();
    webView = std::make_shared<kit::WebView>(kit::Rect(0, 0, 320, 480));
    webView->setDelegate(recorder);
}

void WebViewTest::TearDown() {
    webView.reset();
    clearSharedStores();
    UiTest::TearDown();
}

void WebViewTest::finishLoading() {
    // A failed assertion leaves only this function: the calling test is marked failed but runs on.
    ASSERT_TRUE(ravo::test::ui::awaitWebPages());
    runUntilIdle();
}

std::optional<std::uint32_t> WebViewTest::shownAt(kit::Point point) const {
    for (const auto& view : webView->scrollView()->subviews()) {
        const auto picture = std::dynamic_pointer_cast<kit::ImageView>(view);
        if (!picture || !picture->image()) continue;
        const kit::Point at = picture->convertPoint(point, webView.get());
        // Points become pixels by the image's scale: at scale 2, (160, 100) in the picture is
        // pixel (320, 200).
        const gfx::Image& image = *picture->image();
        const std::uint32_t rgba =
            image.rgbaAt(static_cast<int>(at.x * image.scale()), static_cast<int>(at.y * image.scale()));
        // Alpha is the low byte, so 0x6666ffff gives 0x6666ff. The first view with an image
        // decides, even when it is clear there.
        if ((rgba & 0xff) == 0) return std::nullopt;
        return rgba >> 8;
    }
    return std::nullopt;
}

void WebViewTest::open(const std::string& path) {
    webView->loadRequest(url(path));
    finishLoading();
}

}  // namespace webtest
