#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "WebViewFixture.h"
#include "gfx/TextLayout.h"
#include "kit/ScrollView.h"
#include "kit/WebDocument.h"
#include "kit/detail/WebBodyStyle.h"

namespace {

using kit::WebBlock;
using kit::WebDocument;

// The page the app wraps reply texts in before showing them.
std::string notePage(double fontSize, const std::string& text) {
    char size[32];
    std::snprintf(size, sizeof size, "%f", fontSize);
    return std::string("<html> \n<head> \n<style type=\"text/css\"> \nbody {margin:0;font-size: ") + size +
           ";}\n</style> \n</head> \n<body>" + text + "</body> \n</html>";
}

// Height of one text block of `lines` short lines in the system font of `fontSize`.
double blockHeight(int lines, double fontSize) {
    std::string text = "行";
    for (int i = 1; i < lines; ++i) text += "\n行";
    const gfx::TextStyle style{gfx::Font::systemFont(fontSize), gfx::TextAlignment::Left,
                               gfx::LineBreakMode::WordWrap, 0};
    return std::ceil(gfx::TextLayout::measure(text, style, {1000, 0}).height);
}

std::optional<net::URL> address(const std::string& text) {
    return net::URL::fromString(text);
}

class WebPageTest : public webtest::WebViewTest {};

TEST_F(WebPageTest, ContentHeightFollowsTheTextTheBreaksAndTheFontSize) {
    struct Case {
        std::string html;
        std::string text;
        std::vector<int> blockLines;
        double fontSize;
        double verticalMargins;
    };
    const Case cases[] = {
        {notePage(12, "第一行</br>第二行"), "第一行\n第二行", {2}, 12, 0},
        {notePage(14, "<br/>签证须知"), "\n签证须知", {2}, 14, 0},
        {notePage(12, "末尾<br/>"), "末尾", {1}, 12, 0},
        {notePage(12, "空行</br></br>之后"), "空行\n\n之后", {3}, 12, 0},
        {notePage(12, "a \r\n\n  b"), "a b", {1}, 12, 0},
        {notePage(12, ""), "", {}, 12, 0},
        {"<p>one</p><div>two</div>", "one\ntwo", {1, 1}, 16, 16},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.html);
        webView->loadHTMLString(testCase.html, std::nullopt);
        finishLoading();
        double expected = testCase.verticalMargins;
        for (int lines : testCase.blockLines) expected += blockHeight(lines, testCase.fontSize);
        EXPECT_EQ(webView->document().text(), testCase.text);
        EXPECT_EQ(webView->document().fontSize(), testCase.fontSize);
        EXPECT_DOUBLE_EQ(webView->contentHeight(), expected);
        EXPECT_DOUBLE_EQ(webView->scrollView()->contentSize().height, expected);
        EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.body.scrollHeight"),
                  std::to_string(std::llround(expected)));
    }
}

TEST_F(WebPageTest, ANarrowerViewLaysThePageOutAgain) {
    webView->loadHTMLString(notePage(14, std::string(60, 'w') + " " + std::string(60, 'w')), std::nullopt);
    finishLoading();
    const double wide = webView->contentHeight();
    webView->setFrame(kit::Rect(0, 0, 120, 480));
    webView->layoutIfNeeded();
    EXPECT_GT(webView->contentHeight(), wide);
    EXPECT_EQ(webView->scrollView()->contentSize(), (kit::Size{120, webView->contentHeight()}));
}

TEST(WebDocumentTest, ReadsTitleTextLinksAndForms) {
    const std::string html =
        "<html><head><title>  订单\n 确认 </title><style>body{font-size:14px}</style>"
        "<script>document.write('脚本')</script></head><body><h2>标题</h2>文字 &amp; 符号<br>第二行"
        "<a href=\"/p?a=1#top\">链接\n 文字</a><a href=\"http://other.example/x\"></a>"
        "<form action=\"submit\" method=\"POST\"><input type=\"hidden\" name=\"h\" value=\"1\">"
        "<input name=\"t\" value=\"v\"><input type=\"checkbox\" name=\"c\" checked><input type=\"checkbox\" "
        "name=\"u\">"
        "<select name=\"s\"><option value=\"a\">A<option value=\"b\" selected>B</select>"
        "<textarea name=\"note\">备注</textarea><button name=\"go\" value=\"yes\">确定</button></form>"
        "<form><input type=\"submit\"></form></body></html>";
    const auto document = WebDocument::parse(html, address("http://127.0.0.1/dir/page?q=1"));

    EXPECT_EQ(document.title(), "订单 确认");
    EXPECT_EQ(document.fontSize(), 14);
    EXPECT_EQ(document.text(), "标题\n文字 & 符号\n第二行\n链接 文字\nhttp://other.example/x\n确定\n提交");
    ASSERT_GE(document.blocks().size(), 2u);
    EXPECT_TRUE(document.blocks()[0].bold);
    EXPECT_EQ(document.blocks()[0].scale, 1.5);
    ASSERT_EQ(document.links().size(), 2u);
    EXPECT_EQ(document.links()[0].url->absoluteString(), "http://127.0.0.1/p?a=1#top");

    ASSERT_EQ(document.forms().size(), 2u);
    const auto& form = document.forms()[0];
    EXPECT_EQ(form.method, "POST");
    EXPECT_EQ(form.action->absoluteString(), "http://127.0.0.1/dir/submit");
    std::vector<std::string> values;
    for (const auto& field : form.fields) values.push_back(field.value);
    values[1] = "新 值&";
    const auto posted = form.submission(values, &form.buttons.at(0));
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->method, "POST");
    EXPECT_EQ(posted->body, "h=1&t=%E6%96%B0%20%E5%80%BC%26&c=on&s=b&note=%E5%A4%87%E6%B3%A8&go=yes");
    EXPECT_EQ(net::headerValue(posted->headers, "Content-Type"), "application/x-www-form-urlencoded");

    const auto& plain = document.forms()[1];
    const auto got = plain.submission({}, &plain.buttons.at(0));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->method, "GET");
    EXPECT_EQ(got->url.absoluteString(), "http://127.0.0.1/dir/page?");
}

TEST_F(WebPageTest, NeverReadsExternalEntities) {
    const auto secret = tempDir() / "secret.txt";
    std::ofstream(secret) << "TOPSECRET";
    const std::string html = "<!DOCTYPE html [<!ENTITY x SYSTEM \"file://" + secret.string() +
                             "\">]><html><body><p>&x;</p><p>可见</p></body></html>";
    const auto document = WebDocument::parse(html, std::nullopt);
    EXPECT_EQ(document.text().find("TOPSECRET"), std::string::npos);
    EXPECT_NE(document.text().find("可见"), std::string::npos);
}

TEST(WebDocumentTest, MalformedPagesParseWithoutHarm) {
    auto nested = [](int depth) {
        std::string html;
        for (int i = 0; i < depth; ++i) html += "<div>";
        return html + "深处";
    };
    const std::string deep = nested(100000);
    const std::string inputs[] = {"",
                                  "<",
                                  std::string("\xff\xfe\x00\x01<p>", 6),
                                  deep,
                                  "<a href>无址</a>",
                                  "<form><input name=a value=b>",
                                  "x</br",
                                  "<p>a</br  >b</p>",
                                  "<a href=\"http://h/\"><a href=\"http://i/\">内</a></a>"};
    for (const auto& html : inputs) {
        const auto document = WebDocument::parse(html, std::nullopt, "no-such-charset");
        for (const auto& form : document.forms()) form.submission({}, nullptr);
    }
    EXPECT_EQ(WebDocument::parse("<p>a</br  >b</p>", std::nullopt).text(), "a\nb");
    // The parser keeps 200 levels; deeper content is dropped, not followed down the stack.
    EXPECT_EQ(WebDocument::parse(nested(200), std::nullopt).text(), "深处");
}

TEST(WebBodyStyleTest, ReadsFontSizeAndMarginsOfTheBody) {
    struct Case {
        const char* css;
        double fontSize;
        double top, right, bottom, left;
    };
    const Case cases[] = {
        {"body {margin:0;font-size: 12.000000;}", 12, 0, 0, 0, 0},
        {"p { font-size: 30px } body{font-size:20px}", 20, 8, 8, 8, 8},
        {"BODY, td { font-size: 13pt; margin: 1px 2px }", 13, 1, 2, 1, 2},
        {"body { margin: 4px 3px 2px }", 16, 4, 3, 2, 3},
        {"body { margin: 0 auto; font-size: 2em }", 16, 0, 0, 0, 0},
        {"/* body { font-size: 99 } */ div { font-size: 9 }", 16, 8, 8, 8, 8},
        {"body { font-size: 1e9; margin: -3px }", 16, 8, 8, 8, 8},
        {"body { font-size: 15", 15, 8, 8, 8, 8},
    };
    for (const auto& testCase : cases) {
        kit::detail::WebBodyStyle style;
        style.applyStyleSheet(testCase.css);
        EXPECT_EQ(style.fontSize, testCase.fontSize) << testCase.css;
        EXPECT_EQ(
            (std::vector<double>{style.marginTop, style.marginRight, style.marginBottom, style.marginLeft}),
            (std::vector<double>{testCase.top, testCase.right, testCase.bottom, testCase.left}))
            << testCase.css;
    }
}

}  // namespace
