#include <memory>
#include <string>
#include <vector>

#include "StandInTest.h"
#include "kit/ViewController.h"
#include "sdk/QQApi.h"
#include "sdk/SocialControllerService.h"
#include "sdk/SocialLogin.h"
#include "sdk/SocialPlatform.h"

namespace {

class AccountStandInsTest : public sdktest::StandInTest {};

TEST_F(AccountStandInsTest, QQInstalledTestFollowsTheControl) {
    EXPECT_TRUE(sdk::QQApi::isQQInstalled());
    // The change must show at once in the next query, so control() has to give access to the live
    // state and not to a snapshot.
    sdk::QQApi::control().installed = false;
    EXPECT_FALSE(sdk::QQApi::isQQInstalled());
}

TEST_F(AccountStandInsTest, PlatformsAreFoundOnlyByTheirNames) {
    for (const char* name : {sdk::kSocialPlatformQQ, sdk::kSocialPlatformSinaWeibo,
                             sdk::kSocialPlatformTencentWeibo, sdk::kSocialPlatformWeChatSession}) {
        auto platform = sdk::SocialLogin::platformWithName(name);
        ASSERT_TRUE(platform) << name;
        EXPECT_EQ(platform->platformName(), name);
    }
    // An unknown or empty name gives an empty result and no default platform, so code that takes a
    // name from outside must test the result before calling login.
    EXPECT_FALSE(sdk::SocialLogin::platformWithName("wxtimeline"));
    EXPECT_FALSE(sdk::SocialLogin::platformWithName(""));
}

TEST_F(AccountStandInsTest, LoginIsRecordedAndAnswersWithTheSetCodeAndOrderedData) {
    auto screen = std::make_shared<kit::ViewController>();
    auto service = sdk::SocialControllerService::defaultControllerService();
    auto& control = sdk::SocialLogin::control();
    // Keys out of alphabetical order: the answer keeps the order given.
    control.data =
        std::vector<sdk::SocialResponse::Entry>{{"sina", {{"usid", "1001"}}}, {"qq", {{"usid", "2002"}}}};
    // The callbacks hold a reference to this vector, so it has to live until the loop has
    // delivered both answers.
    std::vector<sdk::SocialResponse> responses;

    sdk::SocialLogin::setQQSupportWebView(true);
    sdk::SocialLogin::platformWithName(sdk::kSocialPlatformSinaWeibo)
        ->login(screen, service, true, [&](const sdk::SocialResponse& r) { responses.push_back(r); });
    // Changed between the two logins on purpose: the first must still answer kSuccess and the
    // second 510, so a new code must not alter the answer to a login started earlier.
    control.responseCode = 510;
    sdk::SocialLogin::platformWithName(sdk::kSocialPlatformQQ)
        ->login(screen, service, true, [&](const sdk::SocialResponse& r) { responses.push_back(r); });
    runUntilIdle();

    EXPECT_EQ(control.qqWebLoginSwitches, std::vector<bool>{true});
    ASSERT_EQ(control.logins.size(), 2u);
    EXPECT_EQ(control.logins[0].platformName, "sina");
    // The screen is recorded through a weak reference, so lock() finds it only because the test
    // still owns it.
    EXPECT_EQ(control.logins[0].presenting.lock(), screen);
    EXPECT_EQ(control.logins[0].service, service);
    EXPECT_TRUE(control.logins[0].presentInController);
    ASSERT_EQ(responses.size(), 2u);
    EXPECT_EQ(responses[0].responseCode, sdk::SocialResponse::kSuccess);
    ASSERT_EQ(responses[0].data.size(), 2u);
    EXPECT_EQ(responses[0].data.front().first, "sina");
    EXPECT_EQ(responses[0].data.front().second.at("usid"), "1001");
    EXPECT_EQ(responses[1].responseCode, 510);
}

TEST_F(AccountStandInsTest, DefaultLoginAnswerHoldsAUserIdForThePlatform) {
    std::vector<sdk::SocialResponse> responses;
    // No data is set and no presenting controller is given; the login must still succeed, with a
    // non-empty "usid" in the first entry.
    sdk::SocialLogin::platformWithName(sdk::kSocialPlatformWeChatSession)
        ->login(nullptr, sdk::SocialControllerService::defaultControllerService(), true,
                [&](const sdk::SocialResponse& r) { responses.push_back(r); });
    runUntilIdle();

    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].responseCode, 200);
    ASSERT_FALSE(responses[0].data.empty());
    EXPECT_FALSE(responses[0].data.front().second.at("usid").empty());
}

}  // namespace
