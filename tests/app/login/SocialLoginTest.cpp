// Social-account login: the buttons the installed apps allow, the taps and the login road.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LoginTest.h"
#include "account/RVLoginVC.h"
#include "api/RVClient.h"
#include "api/RVLoginModel.h"
#include "kit/Button.h"
#include "kit/NavigationController.h"
#include "kit/Screen.h"
#include "sdk/QQApi.h"
#include "sdk/SocialLogin.h"
#include "sdk/WeChatApi.h"
#include "support/UiDriver.h"
#include "sys/Reachability.h"

namespace ravo::test {
namespace {

constexpr const char* kUnionLoginPath = "/Api/MobileUser450/UnionLogin";

// The installed apps, the answer of the social SDK and the record of its logins live in shared
// controls, which the tests set before a tap and read after it.
class SocialLoginTest : public LoginTest {
protected:
    static void install(bool qq, bool weChat) {
        sdk::QQApi::control().installed = qq;
        sdk::WeChatApi::control().installed = weChat;
    }

    // Taps the social button with the tag.
    static void tapSocial(RVLoginVC& login, long tag) {
        // Looks for the tag in each of the four button views and calls the login screen's handler
        // directly. No touch is involved, so a button in a hidden view works too, which a test of
        // a missing app needs. The tag must belong to a button, as the cast does not check it.
        for (const auto& weakView : {login.viewQQ, login.viewSina, login.viewTencent, login.viewWeChat}) {
            auto view = weakView.lock();
            if (!view) continue;
            if (auto button = view->viewWithTag(tag)) {
                login.onclickSocialSNS(static_cast<const kit::Button&>(*button));
                return;
            }
        }
        ADD_FAILURE() << "no button " << tag;
    }
};

// Builds a login screen for each combination of installed apps and checks which buttons show and
// how they are spaced. Sina and Tencent show in all four cases; WeChat and QQ depend on their
// apps.
TEST_F(SocialLoginTest, TheShownButtonsFollowTheInstalledAppsWithEqualGaps) {
    struct Case {
        bool qq;
        bool weChat;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {false, false, {"sina", "tencent"}},
        {false, true, {"wechat", "sina", "tencent"}},
        {true, true, {"wechat", "qq", "sina", "tencent"}},
        {true, false, {"qq", "sina", "tencent"}},
    };
    const double screen = kit::Screen::applicationFrame().width();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.qq) + std::to_string(c.weChat));
        // The apps are set before the screen is made, because loading its view decides which
        // buttons show.
        install(c.qq, c.weChat);
        auto login = std::make_shared<RVLoginVC>();
        login->loadViewIfNeeded();
        const std::vector<std::pair<std::string, std::shared_ptr<kit::View>>> views = {
            {"wechat", login->viewWeChat.lock()},
            {"qq", login->viewQQ.lock()},
            {"sina", login->viewSina.lock()},
            {"tencent", login->viewTencent.lock()}};
        std::vector<std::string> shown;
        std::vector<kit::Rect> frames;
        for (const auto& [name, view] : views) {
            ASSERT_TRUE(view);
            if (view->isHidden()) continue;
            shown.push_back(name);
            frames.push_back(view->frame());
        }
        // The names are gathered in a fixed order, so this proves which buttons show; their order
        // on screen is proved by the frames below.
        EXPECT_EQ(shown, c.shown);
        // Sorted left to right in that order, with the same gap at both ends and between.
        const double width = frames.front().width();
        // The first button's left edge serves as the gap for the whole row. On a screen 320 wide,
        // for instance, two buttons of 70 leave 180 for three gaps of 60: they start at 60 and
        // 190, and the second ends at 260, 60 from the edge.
        const double gap = frames.front().x();
        for (std::size_t k = 0; k < frames.size(); ++k) {
            EXPECT_NEAR(frames[k].x(), (k + 1) * gap + k * width, 1e-3);
            EXPECT_EQ(frames[k].width(), width);
        }
        EXPECT_NEAR(screen - frames.back().maxX(), gap, 1e-3);
    }
}

// The apps are taken away after the gate has opened, so the buttons on screen no longer tell what
// is installed and the tap has to find out. Neither tap may reach the SDK's login or the server.
TEST_F(SocialLoginTest, AMissingAppIsFoundAtTapTimeAndTheQQSwitchIsSetFirst) {
    auto login = openGate(nullptr);
    ASSERT_TRUE(login);
    install(false, false);
    tapSocial(*login, RVLoginVC::kQQTag);
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示|对不起，您没有安装QQ客户端！"});
    // The switch is recorded although the app is missing, so it is set before the check that
    // raises the alert.
    EXPECT_EQ(sdk::SocialLogin::control().qqWebLoginSwitches, std::vector<bool>{true});
    dismissAlerts();
    tapSocial(*login, RVLoginVC::kWeChatTag);
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示|对不起，您没有安装微信客户端！"});
    settleAll();
    EXPECT_TRUE(sdk::SocialLogin::control().logins.empty());
    EXPECT_TRUE(server().requests().empty());
}

// The SDK is asked once and answers 500. The login then ends without a request or an alert, and
// the gate stays open for another try.
TEST_F(SocialLoginTest, AnAnswerOtherThan200DoesNothing) {
    auto login = openGate(nullptr);
    ASSERT_TRUE(login);
    sdk::SocialLogin::control().responseCode = 500;
    tapSocial(*login, RVLoginVC::kSinaTag);
    settleAll();
    ASSERT_EQ(sdk::SocialLogin::control().logins.size(), 1u);
    EXPECT_TRUE(server().requests().empty());
    EXPECT_TRUE(alertTexts().empty());
    EXPECT_NE(navigation->presentedViewController(), nullptr);
}

// Runs the whole login once for each platform: tap, SDK answer, request, success block and stored
// row. The rounds share one store and one server, so each has to be told apart from the one
// before.
TEST_F(SocialLoginTest, EveryPlatformSendsTheFirstEntrysUserIdWithTypeFour) {
    struct Case {
        long tag;
        const char* platform;
    };
    const std::vector<Case> cases = {{RVLoginVC::kQQTag, sdk::kSocialPlatformQQ},
                                     {RVLoginVC::kSinaTag, sdk::kSocialPlatformSinaWeibo},
                                     {RVLoginVC::kTencentTag, sdk::kSocialPlatformTencentWeibo},
                                     {RVLoginVC::kWeChatTag, sdk::kSocialPlatformWeChatSession}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        server().clearRequests();
        // The SDK's record of logins would otherwise grow with each round and break the count of
        // one.
        sdk::SocialLogin::control().logins.clear();
        // The first entry is named zz and the second aa, so taking the first by position gives the
        // expected id, while taking the first by sorted name would give "second".
        sdk::SocialLogin::control().data = std::vector<sdk::SocialResponse::Entry>{
            {"zz", {{"usid", std::string(c.platform) + "-first"}, {"token", "secret-token"}}},
            {"aa", {{"usid", "second"}}}};
        int successes = 0;
        auto login = openGate([&] { ++successes; });
        ASSERT_TRUE(login);
        tapSocial(*login, c.tag);
        const std::string usid = std::string(c.platform) + "-first";
        // The record is saved in the background: it may come after the success block.
        ASSERT_TRUE(runUntil([&] {
            // The row of the previous platform is still stored, so a row being there proves
            // nothing; its user code must be this round's, and the success block must have run
            // once.
            const auto stored = storedLogins();
            return successes == 1 && !stored.empty() && stored[0].userCode() == usid;
        }));
        settleAll();
        ASSERT_EQ(sdk::SocialLogin::control().logins.size(), 1u);
        EXPECT_EQ(sdk::SocialLogin::control().logins[0].platformName, c.platform);
        const auto sent = requestsTo(kUnionLoginPath);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["UserCode"], std::string(c.platform) + "-first");
        EXPECT_EQ(sent[0]["UnionLoginType"], "4");
        // The gate has closed by itself, so the next round can present a new one from the same
        // root.
        EXPECT_EQ(navigation->presentedViewController(), nullptr);

        const auto rows = storedLogins();
        // Still one row after several platforms: each login takes the place of the one before.
        ASSERT_EQ(rows.size(), 1u);
        // The user id is a credential: kept in the keychain, the row names nobody.
        EXPECT_EQ(rows[0].userCode(), std::string(c.platform) + "-first");
        EXPECT_EQ(rows[0].loginName(), "");
        EXPECT_EQ(rows[0].isUninLogin(), "1");
        EXPECT_EQ(rows[0].isAutoLogin(), "1");
        EXPECT_EQ(rows[0].userID(), RVClient::shareInstance()->UserID);
    }
}

// The social login does not stop at the offline state as the message list does: its request goes
// out and the server refuses it. The refusal's text appears neither as an alert nor as a toast,
// nothing is stored and the gate stays.
TEST_F(SocialLoginTest, TheSocialRoadSendsOfflineAndARefusalShowsNothing) {
    auto login = openGate(nullptr);
    ASSERT_TRUE(login);
    sys::Reachability::setOverride(false);
    server().inject(kUnionLoginPath, devserver::Fault::replaceBody(R"({"ErrorMessage":{"ID":"1","Message":"拒绝"}})"));
    tapSocial(*login, RVLoginVC::kSinaTag);
    // The request is recorded before its reply has been handled, so the settling after this wait
    // is what gives an alert the chance to appear before the checks say there is none.
    ASSERT_TRUE(runUntil([&] { return requestsTo(kUnionLoginPath).size() == 1; }));
    settleAll();
    EXPECT_TRUE(alertTexts().empty());
    EXPECT_TRUE(ui::toastTexts().empty());
    EXPECT_TRUE(storedLogins().empty());
    EXPECT_NE(navigation->presentedViewController(), nullptr);
}

}  // namespace
}  // namespace ravo::test
