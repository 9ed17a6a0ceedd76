#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/WebView.h"
#include "support/UiTest.h"
#include "support/http/PageServer.h"

namespace webtest {

using ravo::test::PageServer;

// Records what a web view tells its delegate, in order, with addresses of the test server
// shortened to their path ("decide LinkClicked /two", a frame's "decide LinkClicked /f2 in /page",
// "start", "finish /two", "fail cancelled"),
// and answers each decision by `decide` (none: allow).
class RecordingDelegate : public kit::WebViewDelegate {
public:
    explicit RecordingDelegate(std::string serverPrefix) : prefix_(std::move(serverPrefix)) {}

    std::function<bool(kit::WebView&, const net::Request&)> decide;
    std::vector<std::string> events;

    bool shouldStartLoadWithRequest(kit::WebView& webView, const net::Request& request,
                                    kit::WebViewNavigationType type) override;
    void webViewDidStartLoad(kit::WebView&) override { events.push_back("start"); }
    void webViewDidFinishLoad(kit::WebView& webView) override;
    void didFailLoadWithError(kit::WebView&, const net::Error& error) override;

    std::string shorten(const net::URL& url) const;

private:
    std::string prefix_;
};

// A 320 x 480 web view with a recording delegate, a page server, and the shared cookie store and
// URL cache emptied before and after each test.
class WebViewTest : public ravo::test::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::optional<net::URL> url(const std::string& path) const {
        return net::URL::fromString(server.address(path));
    }
    // Runs until the web view's load has ended and every event is delivered.
    void finishLoading();
    void open(const std::string& path);
    // The colour (0xRRGGBB) the web view's picture of the page shows at a point of the view; none
    // when no picture is shown there.
    std::optional<std::uint32_t> shownAt(kit::Point point) const;

    PageServer server;
    std::shared_ptr<RecordingDelegate> recorder = std::make_shared<RecordingDelegate>(server.address(""));
    std::shared_ptr<kit::WebView> webView;
};

}  // namespace webtest
