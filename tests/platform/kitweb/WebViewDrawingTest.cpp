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
constexpr std::uint32_t kSelection = 0x6666ff;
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

    // Whether the picture shows `colour` at `point`, give or take the rounding of a colour the engine
    // blends over the page (as it does a selection's).
    bool showsAbout(kit::Point point, std::uint32_t colour) const {
        const auto shown = shownAt(point);
        if (!shown) return false;
        for (int shift : {0, 8, 16}) {
            const int difference =
                static_cast<int>((*shown >> shift) & 0xff) - static_cast<int>((colour >> shift) & 0xff);
            if (std::abs(difference) > 2) return false;
        }
        return true;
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

// A selection, made by the page as it loads or by a double tap on a word, is drawn with the page,
// which then comes to rest with the selection still shown.
TEST_F(WebViewDrawingTest, ASelectionIsDrawnAndThePageComesToRest) {
    // One large word, in the selection's colour when selected, so that a point inside it shows that colour.
    const std::string word = pageStart() +
                             "<style>::selection{background:#6666ff;color:#6666ff}</style>"
                             "<p id=\"word\" style=\"margin:0;font-size:80px;line-height:1\">Tour</p>";
    server.page("/selected", word +
                                 "<script>getSelection().selectAllChildren(document.getElementById('word'))"
                                 "</script></body></html>");
    server.page("/word", word + "</body></html>");
    const kit::Point inWord{40, 40};
    struct Row {
        std::string path;
        int taps;
    };
    for (const auto& [path, taps] : {Row{"/selected", 0}, Row{"/word", 2}}) {
        SCOPED_TRACE(path);
        webView->loadRequest(url(path));
        ASSERT_TRUE(runUntil([&] { return !webView->isLoading(); }, 60));
        for (int i = 0; i < taps; ++i) ravo::test::ui::tapAt(webView->convertPoint(inWord, nullptr));
        EXPECT_TRUE(ravo::test::ui::awaitWebPages()) << "the page never comes to rest";
        EXPECT_TRUE(showsAbout(inWord, kSelection))
            << "the selection is not drawn: " << std::hex << shownAt(inWord).value_or(0);
    }
}

}  // namespace
