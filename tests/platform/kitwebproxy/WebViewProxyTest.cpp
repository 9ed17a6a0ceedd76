#include <algorithm>
#include <string>
#include <vector>

#include "WebViewFixture.h"
#include "kit/WebEngine.h"
#include "support/ScopedEnvironment.h"
#include "support/http/Socks5Relay.h"
#include "sys/Log.h"

namespace {

using ravo::test::ScopedEnvironment;

// The engine's requests go through the proxies the environment names, as the app's own requests read
// them, all but those of navigations held for the app's decision, which reach the app on this machine's
// loopback directly: a proxy on another machine could not reach them. The test's page server plays a
// proxy that reaches this server alone. Each test is a program's run of its own (CTest gives each its
// shard): the engine reads the environment once, as it starts at the first page.
class WebViewProxyTest : public webtest::WebViewTest {
protected:
    void SetUp() override {
        WebViewTest::SetUp();
        ASSERT_FALSE(kit::WebEngine::shared().isRunning())
            << "the engine has started: run one test a program";
        server.page("/framed", "<title>框</title><iframe src=\"/f1\"></iframe>");
        server.page("/f1", "<title>一</title>");
        server.page("/two", "<title>第二页</title>");
    }

    // A framed page at `base`, its frame (whose first load is held), and the frame's script sending the
    // whole view on (held too): the paths the server was asked for, each through the proxy or not as
    // `viaProxy`.
    std::vector<std::string> framedPageAndItsTop(bool viaProxy, const std::string& base) {
        webView->loadRequest(net::URL::fromString(base + "/framed"));
        finishLoading();
        EXPECT_TRUE(runUntil(
            [&] {
                return webView->stringByEvaluatingJavaScriptFromString("frames[0].document.title") == "一";
            },
            20));
        webView->stringByEvaluatingJavaScriptFromString("frames[0].eval(\"top.location = '/two'\")");
        EXPECT_TRUE(runUntil(
            [&] { return webView->stringByEvaluatingJavaScriptFromString("document.title") == "第二页"; },
            20));
        finishLoading();
        std::vector<std::string> asked;
        for (const auto& request : server.received()) {
            EXPECT_EQ(request.viaProxy, viaProxy) << request.path;
            asked.push_back(request.path);
        }
        return asked;
    }
    std::vector<std::string> framedPageAndItsTop(bool viaProxy) {
        return framedPageAndItsTop(viaProxy, server.address(""));
    }

    int serverPort() const { return url("")->port().value_or(0); }

    const std::vector<std::string> eachOnce{"/framed", "/f1", "/two"};
};

TEST_F(WebViewProxyTest, AProxysAddressTakesEveryRequestButTheHeldOnes) {
    const ScopedEnvironment proxy{{"http_proxy", server.address("").c_str()}};
    EXPECT_EQ(framedPageAndItsTop(true), eachOnce);
}

TEST_F(WebViewProxyTest, AnAddressWithoutASchemeIsAnHttpProxys) {
    const std::string address = "127.0.0.1:" + std::to_string(serverPort());
    const ScopedEnvironment proxy{{"http_proxy", address.c_str()}};
    EXPECT_EQ(framedPageAndItsTop(true), eachOnce);
}

// The login in the proxy's address answers it, as it does the app's own requests; a value the engine
// cannot use is left out, and the log names its variable, never a password.
TEST_F(WebViewProxyTest, AProxyThatAsksForItsLoginGetsTheOneInItsAddress) {
    server.requireProxyLogin("us@er", "pa:ss word");
    const std::string address = "http://us%40er:pa%3Ass%20word@127.0.0.1:" + std::to_string(serverPort());
    const ScopedEnvironment proxy{{"http_proxy", address.c_str()},
                                  {"https_proxy", "gopher://agent:hunter2@127.0.0.1:70"}};
    EXPECT_EQ(framedPageAndItsTop(true), eachOnce);
    const auto lines = logs().lines(sys::LogStream::System);
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& line) { return line.find("https_proxy") != std::string::npos; }),
        1);
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
        EXPECT_EQ(line.find("pa%3Ass"), std::string::npos) << line;
    }
}

// socks5h: the proxy resolves the names, here one this machine cannot.
TEST_F(WebViewProxyTest, ASocksProxyResolvesTheNamesItself) {
    const ravo::test::Socks5Relay relay(serverPort());
    const ScopedEnvironment proxy{{"all_proxy", relay.address().c_str()}};
    const std::string host = "pages.test:" + std::to_string(serverPort());
    EXPECT_EQ(framedPageAndItsTop(false, "http://" + host), eachOnce);
    EXPECT_EQ(relay.asked(), std::vector<std::string>(eachOnce.size(), host));
}

TEST_F(WebViewProxyTest, AStarReachesEveryHostDirectly) {
    const ScopedEnvironment proxy{{"http_proxy", server.address("").c_str()}, {"no_proxy", "*"}};
    EXPECT_EQ(framedPageAndItsTop(false), eachOnce);
}

}  // namespace
