/*
 * Checks which addresses the shared URL opener accepts, records and reports to a handler, with
 * nothing really opened. Phone and web addresses are accepted without any setup, while another
 * scheme depends on an answer wired for it. The opener is one object for all tests, so its state
 * has to be reset between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/URLOpener.h"
#include "support/UiTest.h"

namespace {

// The application's reset forgets opened addresses and scheme answers around each test.
class URLOpenerTest : public ravo::test::UiTest {
protected:
    // The text must parse, because the result is dereferenced without a check.
    static net::URL address(const std::string& text) { return *net::URL::fromString(text); }

    kit::URLOpener& opener = kit::URLOpener::shared();
};

TEST_F(URLOpenerTest, RecordsCallsPagesAndTheStoreWithoutOpeningThem) {
    std::vector<std::string> handled;
    opener.setOpenedHandler([&handled](const net::URL& url) { handled.push_back(url.absoluteString()); });
    const char* opened[] = {"tel://4008001234", "https://apps.example.com/app/id1",
                            "http://weibo.example/ravo"};
    for (const char* text : opened) EXPECT_TRUE(opener.openURL(address(text))) << text;
    // Refused, and also missing from both lists compared below.
    EXPECT_FALSE(opener.openURL(address("alipay://pay")));
    std::vector<std::string> recorded;
    for (const auto& url : opener.openedURLs()) recorded.push_back(url.absoluteString());
    const std::vector<std::string> expected(std::begin(opened), std::end(opened));
    EXPECT_EQ(recorded, expected);
    EXPECT_EQ(handled, expected);
}

TEST_F(URLOpenerTest, OtherSchemesAnswerWhatIsWiredForThemAtTheTimeOfAsking) {
    EXPECT_FALSE(opener.canOpenURL(address("alipay://")));
    bool installed = false;
    // The scheme is matched without regard to case, and the callback runs at each question, so
    // changing the local variable changes the next answer.
    opener.setCanOpenScheme("ALIPAY", [&installed] { return installed; });
    EXPECT_FALSE(opener.canOpenURL(address("alipay://")));
    installed = true;
    EXPECT_TRUE(opener.canOpenURL(address("Alipay://")));
    EXPECT_TRUE(opener.openURL(address("alipay://pay")));
    EXPECT_FALSE(opener.canOpenURL(address("weixin://")));

    bool handled = false;
    opener.setOpenedHandler([&handled](const net::URL&) { handled = true; });
    // Drops the wired scheme and the handler as well as the recorded addresses.
    opener.reset();
    EXPECT_FALSE(opener.canOpenURL(address("alipay://")));
    EXPECT_TRUE(opener.openURL(address("tel://1")));
    EXPECT_FALSE(handled);
    opener.reset();
    EXPECT_TRUE(opener.openedURLs().empty());
}

}  // namespace
