#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/URLOpener.h"
#include "support/UiTest.h"

namespace {

// The application's reset forgets opened addresses and scheme answers around each test.
class URLOpenerTest : public ravo::test::UiTest {
protected:
    static net::URL address(const std::string& text) { return *net::URL::fromString(text); }

    kit::URLOpener& opener = kit::URLOpener::shared();
};

TEST_F(URLOpenerTest, RecordsCallsPagesAndTheStoreWithoutOpeningThem) {
    const char* opened[] = {"tel://4008001234", "https://apps.example.com/app/id1",
                            "http://weibo.example/ravo"};
    for (const char* text : opened) EXPECT_TRUE(opener.openURL(address(text))) << text;
    EXPECT_FALSE(opener.openURL(address("alipay://pay")));
    std::vector<std::string> recorded;
    for (const auto& url : opener.openedURLs()) recorded.push_back(url.absoluteString());
    EXPECT_EQ(recorded, std::vector<std::string>(std::begin(opened), std::end(opened)));
}

TEST_F(URLOpenerTest, OtherSchemesAnswerWhatIsWiredForThemAtTheTimeOfAsking) {
    EXPECT_FALSE(opener.canOpenURL(address("alipay://")));
    bool installed = false;
    opener.setCanOpenScheme("ALIPAY", [&installed] { return installed; });
    EXPECT_FALSE(opener.canOpenURL(address("alipay://")));
    installed = true;
    EXPECT_TRUE(opener.canOpenURL(address("Alipay://")));
    EXPECT_TRUE(opener.openURL(address("alipay://pay")));
    EXPECT_FALSE(opener.canOpenURL(address("weixin://")));

    opener.reset();
    EXPECT_FALSE(opener.canOpenURL(address("alipay://")));
    EXPECT_TRUE(opener.openedURLs().empty());
}

}  // namespace
