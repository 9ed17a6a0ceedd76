#include <algorithm>
#include <string>
#include <vector>

#include "WebViewFixture.h"
#include "kit/Window.h"
#include "support/UiDriver.h"

// What a page does by itself is drawn as it does it, with no call from the app, and nothing of a
// page that has gone takes a tap.
namespace {

using webtest::WebViewTest;

constexpr std::uint32_t kRed = 0xff0000;
constexpr std::uint32_t kGreen = 0x00ff00;
constexpr std::uint32_t kBlue = 0x0000ff;
// Inside the block each page below puts at its top.
constexpr kit::Point kInBlock{160, 100};

std::string pageStart() {
    return "<html><head><meta name=\"viewport\" content=\"width=device-width\"></head><body "
           "style=\"margin:0\">";
}

// A link filling the page's top in `colour`.
std::string block(const std::string& colour, const std::string& href) {
    return "<a href=\"" + href + "\" style=\"display:block;height:240px;background:" + colour + "\">链接</a>";
}

// Enough text for the engine to draw a page that has not finished.
std::string text() {
    std::string paragraphs;
    for (int i = 0; i < 16; ++i)
        paragraphs += "<p>行程安排：第" + std::to_string(i) + "天游览市区，午餐后自由活动。</p>";
    return paragraphs;
}

class WebViewDrawingTest : public WebViewTest {
protected:
    void SetUp() override {
        WebViewTest::SetUp();
        window()->addSubview(webView);
        server.page("/two", pageStart() + "二</body></html>");
        // A picture whose bytes stop after its first few.
        server.serve("/endless.png",
                     {200, "\x89PNG\r\n\x1a\n", "image/png", "", "", "", std::string(64, 'x')});
    }

    bool decided(const std::string& event) const {
        return std::find(recorder->events.begin(), recorder->events.end(), event) != recorder->events.end();
    }
};

TEST_F(WebViewDrawingTest, WhatAPageWritesAfterItsLoadIsDrawn) {
    // The page asks for its prices once loaded, and writes them when they come.
    server.serve("/prices", {200, "", "text/plain; charset=utf-8", "", "", "", block("#0000ff", "/two")});
    server.page("/later", pageStart() +
                              "<script>onload = function () { fetch('/prices').then(function (reply) {"
                              "return reply.text(); }).then(function (html) {"
                              "document.body.insertAdjacentHTML('afterbegin', html); }); };</script></body></html>");
    open("/later");
    EXPECT_NE(shownAt(kInBlock), kBlue);
    server.release("/prices");
    EXPECT_TRUE(runUntil([&] { return shownAt(kInBlock) == kBlue; }, 60))
        << "what the page wrote after its load is not drawn";
}

// A long page, which the engine draws before its end, and a short one (a heading, a line) whose script
// reads its layout as it is parsed, which the engine would not draw before its end.
TEST_F(WebViewDrawingTest, APageWhosePictureNeverEndsIsShownAndTakesTaps) {
    server.page("/pictured",
                pageStart() + block("#00ff00", "/two") + text() + "<img src=\"/endless.png\"></body></html>");
    server.page("/short", pageStart() + block("#00ff00", "/two") +
                              "<h1>特价</h1><p>仅此一行。</p><img src=\"/endless.png\">"
                              "<script>document.body.offsetHeight</script></body></html>");
    for (const std::string path : {"/pictured", "/short"}) {
        SCOPED_TRACE(path);
        recorder->events.clear();
        webView->loadRequest(url(path));
        ASSERT_TRUE(runUntil([&] { return shownAt(kInBlock) == kGreen; }, 60)) << "the page is never drawn";
        EXPECT_TRUE(webView->isLoading());
        ravo::test::ui::tapAt(webView->convertPoint(kInBlock, nullptr));
        EXPECT_TRUE(runUntil([&] { return decided("decide LinkClicked /two"); }, 60))
            << "the tap did not reach the page";
        finishLoading();
    }
}

TEST_F(WebViewDrawingTest, NoTapReachesAPageBetweenItsArrivalAndItsFirstPicture) {
    server.page("/old", pageStart() + block("#ff0000", "/from-old") + "</body></html>");
    // The new page's link has arrived (past the kilobyte the engine reads before it takes a page
    // in), but not enough of the page to draw it.
    server.serve("/new",
                 {200, pageStart() + block("#00ff00", "/from-new") + "<!--" + std::string(1024, ' ') + "-->",
                  "text/html; charset=utf-8", "", "", "", text() + "</body></html>"});
    open("/old");
    ASSERT_EQ(shownAt(kInBlock), kRed);
    webView->loadRequest(url("/new"));
    ASSERT_TRUE(runUntil([&] { return shownAt(kInBlock) != kRed; }, 60))
        << "the old page's picture stays once the new page has arrived";
    // A page the engine has not drawn is pictured as it is a moment after its arrival: on a slow
    // machine that picture may have come already, and the tap then reaches what it shows.
    const bool pictured = shownAt(kInBlock).has_value();
    ravo::test::ui::tapAt(webView->convertPoint(kInBlock, nullptr));

    server.release("/new");
    finishLoading();
    EXPECT_EQ(shownAt(kInBlock), kGreen);
    EXPECT_FALSE(decided("decide LinkClicked /from-old"));
    if (!pictured) {
        EXPECT_FALSE(decided("decide LinkClicked /from-new"));
    }
}

}  // namespace
