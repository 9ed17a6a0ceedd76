#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "WebViewFixture.h"
#include "kit/Button.h"
#include "kit/ScrollView.h"
#include "kit/TextField.h"
#include "kit/WebDocument.h"
#include "kit/Window.h"
#include "net/CookieStore.h"
#include "net/URLCache.h"
#include "support/UiDriver.h"

namespace {

using Events = std::vector<std::string>;
using webtest::WebViewTest;

constexpr const char* kOne =
    "<html><head><title>首页</title></head><body><h1>首页</h1><p>欢迎</p><p><a href=\"/two\">下一页</a></p>"
    "<form method=\"post\" action=\"/echo\"><input type=\"hidden\" name=\"id\" value=\"7\">"
    "<label>联系人 <input type=\"text\" name=\"name\" value=\"张三\"></label>"
    "<input type=\"submit\" value=\"提交订单\"></form></body></html>";
constexpr const char* kTwo =
    "<html><head><title>第二页</title></head><body><a href=\"/one\">返回首页</a></body></html>";
constexpr const char* kEcho =
    "<html><head><title>已提交</title></head><body><a href=\"/two\">第二页</a></body></html>";

class WebViewNavigationTest : public WebViewTest {
protected:
    void SetUp() override {
        WebViewTest::SetUp();
        server.page("/one", kOne);
        server.page("/two", kTwo);
        server.page("/three", kTwo);
        server.page("/echo", kEcho);
        server.page("/WinClose", kTwo);
        server.serve("/order", {303, "", "text/html", "/done"});
        server.page("/done", "<title>完成</title>");
    }

    std::vector<std::string> bodiesPostedTo(const std::string& path) const {
        std::vector<std::string> bodies;
        for (const auto& request : server.received()) {
            if (request.method == "POST" && request.path == path) bodies.push_back(request.body);
        }
        return bodies;
    }
};

TEST_F(WebViewNavigationTest, DecidesAtOnceThenStartsAndFinishesOnLaterTurnsWithTheSharedCookies) {
    auto store = net::CookieStore::shared();
    store->setCookie(*net::Cookie::make({"127.0.0.1", "/one", "appUser", "u1", std::nullopt}));
    store->setCookie(*net::Cookie::make({"127.0.0.1", "/", "rvmSource", "iphone", std::nullopt}));
    store->setCookie(*net::Cookie::make({"elsewhere.example", "/", "domain", "x", std::nullopt}));

    webView->loadRequest(url("/one"));
    EXPECT_EQ(recorder->events, Events{"decide Other /one"});
    EXPECT_TRUE(webView->isLoading());
    EXPECT_FALSE(webView->request());

    finishLoading();
    EXPECT_EQ(recorder->events, (Events{"decide Other /one", "start", "finish /one"}));
    EXPECT_EQ(server.received().back().cookie, "appUser=u1; rvmSource=iphone");
    ASSERT_TRUE(webView->request());
    EXPECT_EQ(webView->request()->url.absoluteString(), server.address("/one"));
    EXPECT_EQ(webView->document().title(), "首页");
    EXPECT_EQ(webView->document().text(), "首页\n欢迎\n下一页\n联系人\n提交订单");
    EXPECT_EQ(webView->subviews().front(), webView->scrollView());
    EXPECT_GT(webView->contentHeight(), 0);
    EXPECT_EQ(webView->scrollView()->contentSize().height, webView->contentHeight());
    EXPECT_NE(net::URLCache::shared()->cachedResponse(*url("/one")), std::nullopt);

    // Events go to the delegate of the moment they are delivered.
    auto later = std::make_shared<webtest::RecordingDelegate>(server.address(""));
    webView->openLink(0);
    webView->setDelegate(later);
    finishLoading();
    EXPECT_EQ(recorder->events.back(), "decide LinkClicked /two");
    EXPECT_EQ(later->events, (Events{"start", "finish /two"}));
}

TEST_F(WebViewNavigationTest, EachNavigationHasItsType) {
    open("/one");
    const std::string posted = "id=7&name=%E5%BC%A0%E4%B8%89";
    struct Step {
        std::function<void()> act;
        std::string decision;
        std::string shown;
    };
    const Step steps[] = {
        {[&] { webView->openLink(0); }, "decide LinkClicked /two", "/two"},
        {[&] { webView->goBack(); }, "decide BackForward /one", "/one"},
        {[&] { webView->submitForm(0); }, "decide FormSubmitted /echo", "/echo"},
        {[&] { webView->reload(); }, "decide FormResubmitted /echo", "/echo"},
        {[&] { webView->openLink(0); }, "decide LinkClicked /two", "/two"},
        {[&] { webView->goBack(); }, "decide FormResubmitted /echo", "/echo"},
        {[&] { webView->loadRequest(url("/three")); }, "decide Other /three", "/three"},
        {[&] { webView->reload(); }, "decide Reload /three", "/three"},
        {[&] { webView->loadHTMLString("<p>便笺</p>", std::nullopt); }, "decide Other about:blank",
         "about:blank"},
    };
    for (const auto& step : steps) {
        recorder->events.clear();
        step.act();
        finishLoading();
        EXPECT_EQ(recorder->events, (Events{step.decision, "start", "finish " + step.shown}))
            << step.decision;
    }
    EXPECT_EQ(bodiesPostedTo("/echo"), (std::vector<std::string>{posted, posted, posted}));
}

TEST_F(WebViewNavigationTest, AFormPostRedirectedWithSeeOtherShowsAPlainPage) {
    server.page("/form", "<form method=\"post\" action=\"/order\"><input name=\"n\" value=\"a b&c\"></form>");
    open("/form");
    webView->submitForm(0);
    finishLoading();
    EXPECT_EQ(bodiesPostedTo("/order"), std::vector<std::string>{"n=a%20b%26c"});
    ASSERT_TRUE(webView->request());
    EXPECT_EQ(webView->request()->url.absoluteString(), server.address("/done"));
    EXPECT_EQ(webView->request()->method, "GET");
    EXPECT_EQ(webView->document().title(), "完成");

    recorder->events.clear();
    webView->reload();
    finishLoading();
    EXPECT_EQ(recorder->events, (Events{"decide Reload /done", "start", "finish /done"}));
    EXPECT_EQ(bodiesPostedTo("/order").size(), 1u);
}

// Every server redirect is put to the delegate as a navigation of its own, as the bank's and the
// card issuer's result addresses reach the app only through one.
TEST_F(WebViewNavigationTest, EachRedirectHopIsAskedOnceAndARefusalStopsTheLoad) {
    server.serve("/hop1", {302, "", "text/html", "/hop2"});
    server.serve("/hop2", {303, "", "text/html", "/done"});
    server.page("/form", "<form method=\"post\" action=\"/hop1\"><input name=\"n\" value=\"1\"></form>");
    open("/form");

    recorder->events.clear();
    webView->submitForm(0);
    finishLoading();
    EXPECT_EQ(recorder->events, (Events{"decide FormSubmitted /hop1", "start", "decide Other /hop2",
                                        "decide Other /done", "finish /done"}));
    EXPECT_EQ(bodiesPostedTo("/hop1").size(), 1u);
    EXPECT_EQ(webView->request()->method, "GET");

    open("/one");
    recorder->events.clear();
    recorder->decide = [](kit::WebView&, const net::Request& request) { return request.url.path() != "/done"; };
    const auto doneBefore = server.requestCount("/done");
    server.serve("/echo", {303, "", "text/html", "/done"});
    webView->submitForm(0);
    finishLoading();
    EXPECT_EQ(recorder->events,
              (Events{"decide FormSubmitted /echo", "start", "decide Other /done", "fail cancelled"}));
    EXPECT_EQ(server.requestCount("/done"), doneBefore);
    EXPECT_EQ(webView->document().title(), "首页");
    EXPECT_EQ(recorder->shorten(webView->request()->url), "/one");
}

// The delegate acts on the "/WinClose" navigation the page starts, as the app's web hosts do.
TEST_F(WebViewNavigationTest, ALoadStartedInsideTheDecisionWins) {
    struct Case {
        const char* name;
        bool withPageBehind;
        std::function<bool(kit::WebView&)> onMarker;
        Events events;
        std::string shown;
    };
    const Case cases[] = {
        {"refuse", true, [](kit::WebView&) { return false; }, {"decide LinkClicked /WinClose"}, "/two"},
        {"load another and refuse",
         true,
         [&](kit::WebView& view) {
             view.loadRequest(url("/three"));
             return false;
         },
         {"decide LinkClicked /WinClose", "decide Other /three", "start", "finish /three"},
         "/three"},
        {"load another and still allow",
         true,
         [&](kit::WebView& view) {
             view.loadRequest(url("/three"));
             return true;
         },
         {"decide LinkClicked /WinClose", "decide Other /three", "start", "finish /three"},
         "/three"},
        {"go back and allow",
         true,
         [](kit::WebView& view) {
             view.goBack();
             return true;
         },
         {"decide LinkClicked /WinClose", "decide BackForward /one", "start", "finish /one"},
         "/one"},
        {"go back without a page behind and allow",
         false,
         [](kit::WebView& view) {
             view.goBack();
             return true;
         },
         {"decide LinkClicked /WinClose", "start", "finish /WinClose"},
         "/WinClose"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        webView = std::make_shared<kit::WebView>(kit::Rect(0, 0, 320, 480));
        webView->setDelegate(recorder);
        recorder->decide = nullptr;
        if (testCase.withPageBehind) open("/one");
        open("/two");
        const auto markerRequestsBefore = server.requestCount("/WinClose");

        recorder->events.clear();
        recorder->decide = [&](kit::WebView& view, const net::Request& request) {
            return request.url.path() == "/WinClose" ? testCase.onMarker(view) : true;
        };
        webView->navigateFromPage(net::Request(*url("/WinClose")), kit::WebViewNavigationType::LinkClicked);
        finishLoading();

        EXPECT_EQ(recorder->events, testCase.events);
        EXPECT_EQ(recorder->shorten(webView->request()->url), testCase.shown);
        EXPECT_EQ(server.requestCount("/WinClose") - markerRequestsBefore,
                  testCase.shown == "/WinClose" ? 1u : 0u);
    }
}

TEST_F(WebViewNavigationTest, ALoadReplacedInFlightFailsAsCancelledBeforeTheNextStarts) {
    webView->loadRequest(url("/one"));
    webView->loadRequest(url("/two"));
    finishLoading();
    EXPECT_EQ(recorder->events, (Events{"decide Other /one", "decide Other /two", "start", "fail cancelled",
                                        "start", "finish /two"}));
    EXPECT_EQ(webView->document().title(), "第二页");
}

TEST_F(WebViewNavigationTest, FailuresKeepThePageAndErrorStatusesShowTheServersPage) {
    open("/one");
    recorder->events.clear();
    webView->loadRequest(net::URL::fromString("http://127.0.0.1:1/closed"));
    finishLoading();
    EXPECT_EQ(recorder->events,
              (Events{"decide Other http://127.0.0.1:1/closed", "start", "fail connection"}));
    EXPECT_EQ(recorder->shorten(webView->request()->url), "/one");
    EXPECT_EQ(webView->document().title(), "首页");

    recorder->events.clear();
    open("/missing");
    EXPECT_EQ(recorder->events, (Events{"decide Other /missing", "start", "finish /missing"}));
    EXPECT_EQ(webView->document().text(), "missing");
}

TEST_F(WebViewNavigationTest, GoingBackUsesTheURLCacheUntilItIsCleared) {
    EXPECT_FALSE(webView->canGoBack());
    webView->goBack();
    EXPECT_TRUE(recorder->events.empty());

    open("/one");
    EXPECT_FALSE(webView->canGoBack());
    open("/two");
    ASSERT_TRUE(webView->canGoBack());
    webView->goBack();
    finishLoading();
    EXPECT_EQ(recorder->shorten(webView->request()->url), "/one");
    EXPECT_EQ(server.requestCount("/one"), 1u);
    EXPECT_FALSE(webView->canGoBack());

    // A new page drops the pages ahead; going back after the cache is emptied asks the server.
    open("/three");
    net::URLCache::shared()->removeAllCachedResponses();
    webView->goBack();
    finishLoading();
    EXPECT_EQ(recorder->shorten(webView->request()->url), "/one");
    EXPECT_EQ(server.requestCount("/one"), 2u);
    EXPECT_EQ(server.requestCount("/two"), 1u);
}

TEST_F(WebViewNavigationTest, OnlyWebAddressesLoad) {
    webView->loadRequest(std::nullopt);
    webView->loadRequest(net::URL::fromString("file:///etc/hostname"));
    webView->navigateFromPage(net::Request(*net::URL::fromString("about:blank")),
                              kit::WebViewNavigationType::Other);
    runUntilIdle();
    EXPECT_EQ(recorder->events, (Events{"decide Other file:///etc/hostname", "decide Other about:blank"}));
    EXPECT_FALSE(webView->isLoading());

    // Relative links of a page without a base lead nowhere; with a base they resolve against it.
    const std::string links = "<a href=\"two\">相对</a><a href=\"ftp://127.0.0.1/x\">别处</a>";
    webView->loadHTMLString(links, std::nullopt);
    finishLoading();
    EXPECT_FALSE(webView->document().links().at(0).url);
    recorder->events.clear();
    webView->openLink(0);
    webView->openLink(1);
    runUntilIdle();
    EXPECT_EQ(recorder->events, Events{"decide LinkClicked ftp://127.0.0.1/x"});

    webView->loadHTMLString(links, url("/dir/page"));
    finishLoading();
    recorder->events.clear();
    webView->openLink(0);
    finishLoading();
    EXPECT_EQ(recorder->events, (Events{"decide LinkClicked /dir/two", "start", "finish /dir/two"}));
}

TEST_F(WebViewNavigationTest, ScriptsAreRecordedAndTheTitleAndHeightAnswered) {
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.title"), "");
    open("/one");
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.title"), "首页");
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString(" document.body.scrollHeight ;"),
              std::to_string(std::llround(webView->contentHeight())));
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("setPhoneList('7','13800138000','张三');"), "");
    EXPECT_EQ(webView->evaluatedScripts(),
              (std::vector<std::string>{"document.title", "document.title", " document.body.scrollHeight ;",
                                        "setPhoneList('7','13800138000','张三');"}));
}

TEST_F(WebViewNavigationTest, APersonWalksThePageByTappingLinksAndButtons) {
    window()->addSubview(webView);
    open("/one");
    settle();
    ASSERT_TRUE(ravo::test::ui::tapText("下一页"));
    finishLoading();
    EXPECT_EQ(recorder->events.back(), "finish /two");
    ASSERT_TRUE(ravo::test::ui::tapText("返回首页"));
    finishLoading();
    settle();

    auto field = std::dynamic_pointer_cast<kit::TextField>(ravo::test::ui::findView(
        webView, [](const kit::View& view) { return kit::isKindOf<kit::TextField>(&view); }));
    ASSERT_TRUE(field);
    ASSERT_TRUE(ravo::test::ui::tap(field));
    ASSERT_TRUE(ravo::test::ui::type("丰"));
    ASSERT_TRUE(ravo::test::ui::tapText("提交订单"));
    finishLoading();
    EXPECT_EQ(recorder->events.back(), "finish /echo");
    EXPECT_EQ(bodiesPostedTo("/echo"), std::vector<std::string>{"id=7&name=%E5%BC%A0%E4%B8%89%E4%B8%B0"});
}

}  // namespace
