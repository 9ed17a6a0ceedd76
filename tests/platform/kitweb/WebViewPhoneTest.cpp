#include <string>
#include <vector>

#include "WebViewFixture.h"
#include "kit/AlertView.h"
#include "kit/Keyboard.h"
#include "kit/KeyboardManager.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "kit/Window.h"
#include "net/CookieStore.h"
#include "support/UiDriver.h"

// The web view as a phone's: its own viewport that scrolls, pages fitted to its width, popups,
// script dialogs and the keyboard handled as a browser does.
namespace {

using Events = std::vector<std::string>;
using webtest::WebViewTest;

constexpr const char* kMobile = "<meta name=\"viewport\" content=\"width=device-width\">";

// A screen-high first section, a long body of paragraphs and a bar fixed at the screen's bottom,
// the body padded by the bar's height so that its end is not under the bar.
std::string longPage() {
    std::string page = std::string("<html><head><title>长页</title>") + kMobile +
                       "<style>body{margin:0;padding-bottom:44px;font:16px sans-serif}#hero{height:100vh;background:#eee}"
                       "#bar{position:fixed;left:0;right:0;bottom:0;height:44px;background:#f70}</style></head><body>"
                       "<div id=\"hero\">满屏</div>";
    for (int i = 1; i <= 119; ++i) page += "<p>第" + std::to_string(i) + "段</p>";
    return page + "<a href=\"/two\">最后的链接</a><div id=\"bar\">立即预订</div></body></html>";
}

class WebViewPhoneTest : public WebViewTest {
protected:
    void SetUp() override {
        WebViewTest::SetUp();
        window()->addSubview(webView);
        server.page("/long", longPage());
        server.page("/two", "<html><head><title>第二页</title></head><body>二</body></html>");
    }

    std::string script(const std::string& text) { return webView->stringByEvaluatingJavaScriptFromString(text); }

    void scrollTo(double y) {
        webView->scrollView()->setContentOffset({0, y});
        finishLoading();
    }
};

TEST_F(WebViewPhoneTest, TheEngineScrollsItsOwnViewportWithFixedBarsOnScreen) {
    open("/long");
    const double height = webView->contentHeight();
    EXPECT_GT(height, 4096);
    EXPECT_EQ(webView->scrollView()->contentSize(), (kit::Size{320, height}));
    // The screen-high section is the view's height, not the document's.
    EXPECT_EQ(script("document.getElementById('hero').offsetHeight"), "480");

    // The fixed bar sits at the view's bottom wherever the page is scrolled.
    for (double offset : {0.0, 1000.0, height - 480}) {
        scrollTo(offset);
        EXPECT_EQ(script("scrollY"), std::to_string(static_cast<int>(offset)));
        const auto bar = webView->rectOfText("立即预订");
        ASSERT_TRUE(bar) << offset;
        EXPECT_NEAR(bar->maxY(), 480, 1) << offset;
    }

    // The page's end is drawn and its last link is reached.
    const auto link = webView->rectOfText("最后的链接");
    ASSERT_TRUE(link);
    EXPECT_FALSE(webView->rectOfText("第1段"));
    recorder->events.clear();
    ASSERT_TRUE(ravo::test::ui::tapText("最后的链接"));
    finishLoading();
    EXPECT_EQ(recorder->events, (Events{"decide LinkClicked /two", "start", "finish /two"}));
}

TEST_F(WebViewPhoneTest, ThePagesOwnScrollMovesTheScrollView) {
    open("/long");
    script("window.scrollTo(0, 2000)");
    finishLoading();
    EXPECT_EQ(webView->scrollView()->contentOffset().y, 2000);
}

TEST_F(WebViewPhoneTest, APageWithoutAMobileViewportIsScaledToFitWhenAsked) {
    const std::string wide =
        "<html><head><title>合同</title><script>var widthSeen = innerWidth;</script></head>"
        "<body><div style=\"width:900px\">条款</div></body></html>";
    server.page("/wide", wide);
    server.page("/mobile", std::string("<html><head>") + kMobile + "</head><body>手机</body></html>");

    open("/wide");
    EXPECT_EQ(script("innerWidth"), "320");
    EXPECT_GT(webView->scrollView()->contentSize().width, 900);  // cut at the right, scrolled sideways

    webView->setScalesPageToFit(true);
    open("/wide");
    EXPECT_EQ(script("innerWidth"), "980");
    EXPECT_EQ(webView->scrollView()->contentSize().width, 320);
    open("/mobile");
    EXPECT_EQ(script("innerWidth"), "320");
    // After a phone's page, a desktop page is laid out at its width already as its scripts run.
    open("/wide");
    EXPECT_EQ(script("widthSeen"), "980");
}

// Before a page is parsed, nothing tells whether it has a phone's viewport: a page not known to be a
// desktop's is laid out at the phone's width as its scripts run, the first one and after a desktop
// page; a desktop page the app gives as text is laid out at the desktop width already.
TEST_F(WebViewPhoneTest, APhonesPageRunsItsScriptsAtThePhonesWidth) {
    const std::string seen = "<script>var widthSeen = innerWidth;</script>";
    const std::string wide =
        "<html><head>" + seen + "</head><body><div style=\"width:900px\">条款</div></body></html>";
    server.page("/wide", wide);
    server.page("/mobile", std::string("<html><head>") + kMobile + seen + "</head><body>手机</body></html>");
    webView->setScalesPageToFit(true);
    open("/mobile");
    EXPECT_EQ(script("widthSeen"), "320");
    open("/wide");
    EXPECT_EQ(script("innerWidth"), "980");
    open("/mobile");
    EXPECT_EQ(script("widthSeen"), "320");
    webView->loadHTMLString(wide, url("/text"));
    finishLoading();
    EXPECT_EQ(script("widthSeen"), "980");
}

// A tap lands where it was made: in the strip along the view's bottom, where the engine would draw a
// scrollbar of its own for a page wider than the view, and on a page too busy to say where it has
// scrolled, tapped right after a scroll, before any picture of the part scrolled into view.
TEST_F(WebViewPhoneTest, ATapLandsWhereItWasMade) {
    server.page("/wide-bar", std::string("<html><head>") + kMobile +
                                 "</head><body style=\"margin:0\"><div style=\"width:900px\">宽</div>"
                                 "<a href=\"/two\" style=\"position:fixed;left:0;right:0;bottom:0;height:44px\">"
                                 "立即预订</a></body></html>");
    open("/wide-bar");
    ASSERT_GT(webView->scrollView()->contentSize().width, 320);
    recorder->events.clear();
    ravo::test::ui::tapAt(webView->convertPoint({160, 475}, nullptr));
    finishLoading();
    EXPECT_EQ(recorder->events, (Events{"decide LinkClicked /two", "start", "finish /two"}));

    // The page spins past the patience for its answer, from a moment the server hears of.
    server.page("/busy", "");
    open("/long");
    const double end = webView->contentHeight() - 480;
    scrollTo(end);
    const auto link = webView->rectOfText("最后的链接");
    ASSERT_TRUE(link);
    scrollTo(0);
    script("setTimeout(function(){var x=new XMLHttpRequest();x.open('GET','/busy',false);x.send();"
           "var t=Date.now();while(Date.now()-t<5000);},0)");
    ASSERT_TRUE(runUntil([&] { return server.requestCount("/busy") == 1; }));
    webView->scrollView()->setContentOffset({0, end});
    runUntilIdle();
    recorder->events.clear();
    ravo::test::ui::tapAt(webView->convertPoint({link->midX(), link->midY()}, nullptr));
    finishLoading();
    EXPECT_EQ(recorder->events, (Events{"decide LinkClicked /two", "start", "finish /two"}));
}

TEST_F(WebViewPhoneTest, TheKeyboardGoesWhenAFormIsSentOrItsFieldGoes) {
    server.page("/form", std::string("<html><head>") + kMobile +
                             "<style>input{display:block;height:40px;width:200px}</style></head><body>"
                             "<form action=\"/two\"><input name=\"q\" value=\"三亚\"></form></body></html>");
    auto focusField = [&] {
        const auto field = webView->rectOfText("三亚");
        ASSERT_TRUE(field);
        ravo::test::ui::tapAt(webView->convertPoint({field->midX(), field->midY()}, nullptr));
        ASSERT_TRUE(runUntil([&] { return kit::Keyboard::client() == webView; }));
    };
    open("/form");
    focusField();
    recorder->events.clear();
    ASSERT_TRUE(ravo::test::ui::pressReturn());
    finishLoading();
    EXPECT_EQ(recorder->events, (Events{"decide FormSubmitted /two?q=%E4%B8%89%E4%BA%9A", "start",
                                        "finish /two?q=%E4%B8%89%E4%BA%9A"}));
    EXPECT_NE(kit::Keyboard::client(), webView);
    EXPECT_FALSE(webView->isFirstResponder());

    open("/form");
    focusField();
    script("document.querySelector('input').remove()");
    EXPECT_TRUE(runUntil([&] { return kit::Keyboard::client() != webView; }));
}

// A field focused by what the tap does once it has landed (its label, a script on the click)
// brings the keyboard as a tap on the field itself does.
TEST_F(WebViewPhoneTest, AFieldTheTapFocusesOnItsClickBringsTheKeyboard) {
    server.page("/labels", std::string("<html><head>") + kMobile +
                               "<style>label,div,input{display:block;height:40px}</style></head><body>"
                               "<label for=\"name\">姓名</label><input id=\"name\">"
                               "<div onclick=\"document.getElementById('phone').focus()\">手机号</div>"
                               "<input id=\"phone\" type=\"tel\"></body></html>");
    open("/labels");
    for (const std::string text : {"姓名", "手机号"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(ravo::test::ui::tapText(text));
        EXPECT_TRUE(runUntil([&] { return kit::Keyboard::client() == webView; }));
        script("document.activeElement.blur()");
        ASSERT_TRUE(runUntil([&] { return kit::Keyboard::client() != webView; }));
    }
}

// A tap is over once the page has handled its click: what the click sets off for the page's next
// turn (here a new page) has begun by the time the view is quiet.
TEST_F(WebViewPhoneTest, ATapIsOverOnlyOnceWhatItsClickSetOffHasBegun) {
    server.page("/later", std::string("<html><head>") + kMobile +
                              "</head><body><div style=\"height:40px\" "
                              "onclick=\"setTimeout(function(){location.href='/two'},0)\">稍后前往</div>"
                              "</body></html>");
    open("/later");
    recorder->events.clear();
    ASSERT_TRUE(ravo::test::ui::tapText("稍后前往"));
    ASSERT_TRUE(ravo::test::ui::awaitWebPages());
    EXPECT_EQ(recorder->events, (Events{"decide Other /two", "start", "finish /two"}));
}

// Typing into a page, the page moves and the screen stays: the field sits between the top and the
// keyboard with its bar, wherever it is in the page, the last one of a page that ends in a margin or
// a short paragraph included.
TEST_F(WebViewPhoneTest, TheFieldBeingTypedIntoStaysInSightAndTheScreenStays) {
    const auto field = [](const std::string& value, const std::string& style = "") {
        return "<input value=\"" + value + "\" style=\"display:block;height:40px;width:200px;" + style + "\">";
    };
    const auto page = [](const std::string& body) {
        return std::string("<html><head>") + kMobile + "</head><body style=\"margin:0\">" + body + "</body></html>";
    };
    const std::string spacer = "<div style=\"height:1200px\"></div>";
    server.page("/fields", page(field("上面") + spacer + field("下面")));
    server.page("/margin", page(spacer + field("边距", "margin-bottom:40px")));
    server.page("/paragraph", page(spacer + field("段落") + "<p>请核对后提交。</p>"));
    const double keyboardTop =
        kit::Screen::bounds().height() - kit::KeyboardManager::shared().coveredHeight();
    const kit::Rect frame = webView->frame();
    const std::pair<std::string, std::string> cases[] = {
        {"/fields", "上面"}, {"/fields", "下面"}, {"/margin", "边距"}, {"/paragraph", "段落"}};
    for (const auto& [path, value] : cases) {
        SCOPED_TRACE(value);
        open(path);
        // A field below the view is scrolled to first, as a person does.
        if (!webView->rectOfText(value)) scrollTo(webView->scrollView()->maximumContentOffset().y);
        const auto before = webView->rectOfText(value);
        ASSERT_TRUE(before);
        ravo::test::ui::tapAt(webView->convertPoint({before->midX(), before->midY()}, nullptr));
        ASSERT_TRUE(runUntil([&] { return kit::Keyboard::client() == webView; }));
        ASSERT_TRUE(ravo::test::ui::type("好"));
        finishLoading();
        const auto typed = webView->rectOfText(value + "好");
        ASSERT_TRUE(typed);
        const kit::Rect onScreen = webView->convertRect(*typed, nullptr);
        EXPECT_GE(onScreen.minY(), 0);
        EXPECT_LE(onScreen.maxY(), keyboardTop);
        EXPECT_EQ(webView->frame(), frame);
        script("document.activeElement.blur()");
        ASSERT_TRUE(runUntil([&] { return kit::Keyboard::client() != webView; }));
    }
}

TEST_F(WebViewPhoneTest, NewWindowRequestsAreDecidedAndLoadHere) {
    server.page("/open", std::string("<html><head>") + kMobile +
                             "</head><body><a href=\"/two\" target=\"_blank\" style=\"display:block;height:40px\">"
                             "新窗口</a></body></html>");
    open("/open");
    recorder->events.clear();
    ASSERT_TRUE(ravo::test::ui::tapText("新窗口"));
    finishLoading();
    EXPECT_EQ(recorder->events, (Events{"decide LinkClicked /two", "start", "finish /two"}));

    open("/open");
    recorder->events.clear();
    script("window.open('/two')");
    finishLoading();
    EXPECT_EQ(recorder->events, (Events{"decide Other /two", "start", "finish /two"}));

    // A pay marker opened this way reaches the decision; refused, nothing loads.
    open("/open");
    recorder->events.clear();
    recorder->decide = [](kit::WebView&, const net::Request& request) { return request.url.path() != "/pay"; };
    script("window.open('/pay?orderid=7')");
    finishLoading();
    EXPECT_EQ(recorder->events, (Events{"decide Other /pay?orderid=7"}));
    EXPECT_EQ(server.requestCount("/pay"), 0u);
}

TEST_F(WebViewPhoneTest, FramesNavigationsAreDecidedToo) {
    server.page("/framed", "<html><body><iframe src=\"/inner\"></iframe></body></html>");
    server.page("/inner", "<html><body>框</body></html>");
    recorder->decide = [](kit::WebView&, const net::Request& request) { return request.url.path() != "/inner"; };
    open("/framed");
    EXPECT_EQ(recorder->events,
              (Events{"decide Other /framed", "start", "decide Other /inner in /framed", "finish /framed"}));
    EXPECT_EQ(server.requestCount("/inner"), 0u);
}

// A redirect to an address the view does not load ends the load as a failure, never leaving it
// open, and the page shown stays live: its links take taps.
TEST_F(WebViewPhoneTest, ARedirectToARefusedSchemeEndsTheLoadAndKeepsThePage) {
    server.page(
        "/start",
        std::string("<html><head>") + kMobile +
            "</head><body><a href=\"/two\" style=\"display:block;height:40px\">下一页</a></body></html>");
    for (const std::string target :
         {"file:///etc/hostname", "data:text/html,x", "about:blank", "ravo://pay?x=1"}) {
        server.serve("/jump", {302, "", "text/html", target});
        open("/start");
        recorder->events.clear();
        webView->loadRequest(url("/jump"));
        finishLoading();
        ASSERT_GE(recorder->events.size(), 2u) << target;
        EXPECT_EQ(recorder->events.front(), "decide Other /jump") << target;
        EXPECT_EQ(recorder->events.back().rfind("fail ", 0), 0u) << target;
        EXPECT_FALSE(webView->isLoading()) << target;
        EXPECT_EQ(recorder->shorten(webView->request()->url), "/start") << target;

        recorder->events.clear();
        ASSERT_TRUE(ravo::test::ui::tapText("下一页")) << target;
        finishLoading();
        EXPECT_EQ(recorder->events, (Events{"decide LinkClicked /two", "start", "finish /two"})) << target;
    }
    // A page that answered a form comes back without the form sent again.
    server.page("/form",
                "<html><body><form method=\"post\" action=\"/start\"><input name=\"id\" value=\"7\">"
                "</form></body></html>");
    open("/form");
    ravo::test::ui::submitForm(*webView, 0);
    finishLoading();
    server.serve("/jump", {302, "", "text/html", "file:///etc/hostname"});
    webView->loadRequest(url("/jump"));
    finishLoading();
    recorder->events.clear();
    ASSERT_TRUE(ravo::test::ui::tapText("下一页"));
    finishLoading();
    EXPECT_EQ(recorder->events, (Events{"decide LinkClicked /two", "start", "finish /two"}));
    std::vector<std::string> methods;
    for (const auto& request : server.received()) {
        if (request.path == "/start" && !request.body.empty()) methods.push_back(request.method);
    }
    EXPECT_EQ(methods, std::vector<std::string>{"POST"});
    // A page's own javascript: address runs nothing of the app's and loads nothing.
    open("/two");
    recorder->events.clear();
    script("location.href = 'javascript:document.title=\"改\"'");
    finishLoading();
    EXPECT_FALSE(webView->isLoading());
}

TEST_F(WebViewPhoneTest, HttpOnlyCookiesStayHiddenFromScriptsAndSecureOnesOffPlainHttp) {
    server.serve("/login", {200, "<title>登录</title>", "text/html", "", "sid=s3cret; Path=/; HttpOnly"});
    open("/login");
    auto stored = net::CookieStore::shared()->cookiesForURL(*url("/"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0].httpOnly());
    EXPECT_EQ(script("document.cookie"), "");

    // After a navigation (the store's cookies go back into the page) and a sign-in (the store
    // gains a cookie of the app's).
    open("/two");
    EXPECT_NE(server.received().back().cookie.value_or("").find("sid=s3cret"), std::string::npos);
    EXPECT_EQ(script("document.cookie"), "");
    net::CookieStore::shared()->setCookie(*net::Cookie::make({"127.0.0.1", "/", "appUser", "u1", std::nullopt}));
    open("/two");
    EXPECT_EQ(script("document.cookie"), "appUser=u1");
    EXPECT_TRUE(net::CookieStore::shared()->cookiesForURL(*url("/"))[0].httpOnly());

    net::CookieStore::shared()->setCookie(
        *net::Cookie::make({"127.0.0.1", "/", "card", "4111", std::nullopt, false, true, "Strict"}));
    open("/two");
    EXPECT_EQ(server.received().back().cookie.value_or("").find("card="), std::string::npos);
}

TEST_F(WebViewPhoneTest, ScriptDialogsAreTheAppsAlertsAndTheScriptGoesOn) {
    struct Case {
        std::string script;
        std::string button;
        std::string title;
    };
    const std::vector<Case> cases{
        {"alert('已保存'); document.title = '完'", "确定", "完"},
        {"document.title = confirm('删除吗') ? '是' : '否'", "确定", "是"},
        {"document.title = confirm('删除吗') ? '是' : '否'", "取消", "否"},
        {"document.title = prompt('姓名', '张三')", "确定", "张三"},
        {"document.title = String(prompt('姓名', '张三'))", "取消", "null"},
    };
    open("/two");
    for (const auto& each : cases) {
        script("setTimeout(function () { " + each.script + " }, 0)");
        ASSERT_TRUE(runUntil([] { return !ravo::test::ui::alerts().empty(); })) << each.script;
        ASSERT_TRUE(ravo::test::ui::tapAlertButton(ravo::test::ui::alerts().back(), each.button));
        EXPECT_TRUE(runUntil([&] { return script("document.title") == each.title; })) << each.script;
    }
}

}  // namespace
