/*
 * Loads HTML strings into a web view and checks that the reported content height follows the
 * amount of text and the width of the view. Each load must finish before anything is measured.
 */
#include <cstdio>
#include <string>

#include "WebViewFixture.h"
#include "kit/ScrollView.h"

namespace {

// The page the app wraps reply texts in before showing them.
std::string notePage(double fontSize, const std::string& text) {
    char size[32];
    std::snprintf(size, sizeof size, "%f", fontSize);
    // The size carries no unit, and the page has no doctype, so it is laid out in quirks mode,
    // where a bare number counts as pixels.
    return std::string("<html> \n<head> \n<style type=\"text/css\"> \nbody {margin:0;font-size: ") + size +
           ";}\n</style> \n</head> \n<body>" + text + "</body> \n</html>";
}

class WebPageTest : public webtest::WebViewTest {};

TEST_F(WebPageTest, TheContentHeightFollowsTheTextAndTheWidth) {
    // As the app measures a note: a view one point high grows to the page.
    webView->setFrame(kit::Rect(0, 0, 320, 1));
    webView->loadHTMLString(notePage(12, "第一行"), std::nullopt);
    finishLoading();
    const double oneLine = webView->contentHeight();
    EXPECT_GT(oneLine, 0);
    EXPECT_EQ(webView->scrollView()->contentSize(), (kit::Size{320, oneLine}));

    // HTML parsers turn a stray </br> into a line break, so this makes three lines.
    webView->loadHTMLString(notePage(12, "第一行</br>第二行</br>第三行"), std::nullopt);
    finishLoading();
    EXPECT_GT(webView->contentHeight(), 2.5 * oneLine);
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.body.innerText"), "第一行\n第二行\n第三行");

    std::string long_;
    // Makes 64 full-width characters: at 14 pixels each, about 22 fit a line at width 320 but 8 at
    // width 120.
    for (int i = 0; i < 4; ++i) long_ += "签证须知请于出发前十五日备齐材料";
    webView->loadHTMLString(notePage(14, long_), std::nullopt);
    finishLoading();
    const double wide = webView->contentHeight();
    webView->setFrame(kit::Rect(0, 0, 120, 1));
    webView->layoutIfNeeded();
    // The page is laid out anew after the resize, so the test waits for the greater height.
    EXPECT_TRUE(runUntil([&] { return webView->contentHeight() > wide; }));
    EXPECT_EQ(webView->scrollView()->contentSize().width, 120);
}

}  // namespace
