#include <string>

#include "WebViewFixture.h"
#include "support/ScopedEnvironment.h"

namespace {

using webtest::WebViewTest;

// The engine's requests go through the proxy the environment names, all but those of navigations held
// for the app's decision, which reach the app on this machine's loopback directly: a proxy on another
// machine could not reach them. The test's page server plays a proxy that reaches this server alone, as
// the engine starts: a framed page's frame loads (its first load is held), and a frame's script sends
// the whole view on (held too), each through the proxy once.
TEST_F(WebViewTest, HeldNavigationsReachTheAppPastTheProxy) {
    const ravo::test::ScopedEnvironment proxy{{"http_proxy", server.address("").c_str()}};
    server.page("/framed", "<title>框</title><iframe src=\"/f1\"></iframe>");
    server.page("/f1", "<title>一</title>");
    server.page("/two", "<title>第二页</title>");
    open("/framed");
    ASSERT_TRUE(runUntil(
        [&] { return webView->stringByEvaluatingJavaScriptFromString("frames[0].document.title") == "一"; },
        20));
    webView->stringByEvaluatingJavaScriptFromString("frames[0].eval(\"top.location = '/two'\")");
    ASSERT_TRUE(runUntil(
        [&] { return webView->stringByEvaluatingJavaScriptFromString("document.title") == "第二页"; }, 20));
    finishLoading();
    std::vector<std::string> asked;
    for (const auto& request : server.received()) {
        EXPECT_TRUE(request.viaProxy) << request.path;
        asked.push_back(request.path);
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"/framed", "/f1", "/two"}));
}

}  // namespace
