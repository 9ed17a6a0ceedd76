// The login gate, account login, its failures and the prefill from the stored login.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LoginTest.h"
#include "account/RVLoginVC.h"
#include "api/RVClient.h"
#include "api/RVLoginModel.h"
#include "kit/BarButtonItem.h"
#include "kit/Button.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/TextField.h"
#include "kit/View.h"
#include "parts/LoadingView.h"
#include "parts/RVBaseOfLoginTextField.h"
#include "sdk/Analytics.h"
#include "sdk/EventHooks.h"
#include "support/UiDriver.h"
#include "sys/Reachability.h"

namespace ravo::test {
namespace {

// Opens the login screen through openGate() with a success and a cancel block, then checks when
// the blocks run and what is stored, sent and shown. A login takes two requests, first the account
// and then the user record; after both succeed the success block runs, the login row is stored and
// the screen goes. The tests make either step fail, go offline or cancel, and check that the block
// stays uncalled. Results arrive asynchronously, so a test waits with runUntil() or settleAll()
// before it reads them.
constexpr const char* kLoginPath = "/Api/MobileUser450/Login";
constexpr const char* kUserInfoPath = "/Api/MobileUser500/GetIndexUser";
// Accepts nothing: the non-zero ID makes the user record step fail after the account itself has
// been accepted.
constexpr const char* kUserInfoFailure = R"({"ErrorMessage":{"ID":"3","Message":"用户信息获取失败"}})";

class LoginGateTest : public LoginTest {
protected:
    // Types into the two fields as a user does, then taps "登录".
    static void typeAndLogin(RVLoginVC& login, const std::string& name, const std::string& password) {
        // The name field's pointer is converted to the plain text field type so that both pairs
        // have one type, which the braced list needs.
        for (const auto& [field, text] : {std::pair{std::shared_ptr<kit::TextField>(login.LoginName.lock()), name},
                                          std::pair{login.loginPassWord.lock(), password}}) {
            ASSERT_TRUE(field);
            // The field may hold a prefilled login or the text of an earlier case, and typing
            // would add to it.
            field->setText("");
            // For an empty text the cleared field is all that's needed, so it isn't tapped.
            if (text.empty()) continue;
            ASSERT_TRUE(ui::tap(field));
            ASSERT_TRUE(ui::type(text));
        }
        // Doesn't wait for the reply, so that callers can catch a toast while it is showing.
        ASSERT_TRUE(ui::tap(login.btnLogon.lock()));
    }

    // Taps the left bar button ("取消").
    static void cancel(RVLoginVC& login) {
        auto item = login.navigationItem()->leftBarButtonItem();
        ASSERT_TRUE(item && item->customView());
        ASSERT_TRUE(ui::tap(item->customView()));
    }

    static bool overlayShown(RVLoginVC& login) {
        return login.view()->viewWithTag(LoadingView::kTag) != nullptr;
    }
};

TEST_F(LoginGateTest, TheBlockRunsOnceAfterTheUserRecordBeforeTheRowIsStoredAndTheScreenGoes) {
    int successes = 0;
    int cancels = 0;
    std::vector<std::string> seen;
    auto login = openGate(
        [&] {
            ++successes;
            // Each note is made if its condition holds at the moment of the call, so the expected
            // list proves the order: the record is there, the row isn't yet and the screen is
            // still up.
            if (RVClient::shareInstance()->userInfo) seen.push_back("record");
            if (storedLogins().empty()) seen.push_back("no row");
            if (navigation->presentedViewController()) seen.push_back("still shown");
        },
        [&] { ++cancels; });
    ASSERT_TRUE(login);

    typeAndLogin(*login, kDemoUser, kDemoPassword);
    // Waiting for the block alone would be too early, as the row is stored after it has run.
    ASSERT_TRUE(runUntil([&] { return successes == 1 && storedLogins().size() == 1; }));
    settleAll();
    // Counted again after settling, to catch a second call that comes late.
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"record", "no row", "still shown"}));
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    EXPECT_FALSE(overlayShown(*login));

    const auto rows = storedLogins();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].loginName(), kDemoUser);
    EXPECT_EQ(rows[0].password(), kDemoPassword);
    // "0" marks an account login; the prefill test uses "1" for a social one.
    EXPECT_EQ(rows[0].isUninLogin(), "0");
    EXPECT_EQ(rows[0].isAutoLogin(), "1");
    EXPECT_EQ(rows[0].userID(), kDemoUserID);
}

TEST_F(LoginGateTest, CancelRunsNeitherBlockAndTwoGatesAreIndependent) {
    int firstSuccess = 0;
    int firstCancel = 0;
    auto first = openGate([&] { ++firstSuccess; }, [&] { ++firstCancel; });
    ASSERT_TRUE(first);
    // A refused login first: cancelling after it still calls nothing.
    typeAndLogin(*first, kDemoUser, "wrong-password");
    settleAll();
    cancel(*first);
    settleAll();
    EXPECT_EQ(navigation->presentedViewController(), nullptr);

    int secondSuccess = 0;
    auto second = openGate([&] { ++secondSuccess; });
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // Separate services keep a reply meant for one gate from reaching the other's blocks.
    EXPECT_NE(second->service, first->service);
    typeAndLogin(*second, kDemoUser, kDemoPassword);
    ASSERT_TRUE(runUntil([&] { return secondSuccess == 1; }));
    settleAll();
    EXPECT_EQ(secondSuccess, 1);
    EXPECT_EQ(firstSuccess, 0);
    EXPECT_EQ(firstCancel, 0);
}

TEST_F(LoginGateTest, TheButtonChecksTheFieldsInOrderAndSendsTheTextsAsTyped) {
    struct Case {
        const char* name;
        const char* password;
        const char* alert;  // none: sent
    };
    // The name is checked before the password, so two empty fields give just the name's alert.
    // Three spaces pass as a name and are sent untrimmed.
    const std::vector<Case> cases = {
        {"", "", "温馨提示|请输入手机号码或邮箱"},
        {"", kDemoPassword, "温馨提示|请输入手机号码或邮箱"},
        {kDemoUser, "", "温馨提示|请输入密码"},
        {"   ", "secret", nullptr},
    };
    auto login = openGate(nullptr);
    ASSERT_TRUE(login);
    // One gate serves all the cases. That works because typeAndLogin() clears both fields, and the
    // alerts are dismissed and the requests cleared between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().clearRequests();
        typeAndLogin(*login, c.name, c.password);
        settleAll();
        if (c.alert) {
            EXPECT_EQ(alertTexts(), std::vector<std::string>{c.alert});
            EXPECT_TRUE(requestsTo(kLoginPath).empty());
            dismissAlerts();
            continue;
        }
        EXPECT_TRUE(alertTexts().empty());
        const auto sent = requestsTo(kLoginPath);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["UserName"], c.name);
    }
}

TEST_F(LoginGateTest, ARefusedLoginShowsTheServersMessageAndTheScreenStays) {
    int successes = 0;
    auto login = openGate([&] { ++successes; });
    ASSERT_TRUE(login);
    typeAndLogin(*login, kDemoUser, "wrong-password");
    ASSERT_TRUE(runUntil([] { return !ui::toastTexts().empty(); }));
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"用户名或密码错误"});
    settleAll();
    EXPECT_EQ(successes, 0);
    EXPECT_NE(navigation->presentedViewController(), nullptr);
    EXPECT_EQ(login->LoginName.lock()->text(), kDemoUser);
    EXPECT_EQ(login->loginPassWord.lock()->text(), "wrong-password");
    // The second step isn't tried after a refused account, so no user record is asked for.
    EXPECT_TRUE(requestsTo(kUserInfoPath).empty());
    EXPECT_TRUE(storedLogins().empty());
}

TEST_F(LoginGateTest, OfflineTheAccountLoginOnlyShowsTheNoNetworkAlert) {
    auto login = openGate(nullptr);
    ASSERT_TRUE(login);
    // The gate is opened first, so the network is missing at the moment of the login.
    sys::Reachability::setOverride(false);
    typeAndLogin(*login, kDemoUser, kDemoPassword);
    settleAll();
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示|当前暂无网络"});
    EXPECT_TRUE(server().requests().empty());
}

TEST_F(LoginGateTest, AFailedUserRecordShowsItsMessageStoresNothingAndALaterAttemptSucceedsOnce) {
    int successes = 0;
    auto login = openGate([&] { ++successes; });
    ASSERT_TRUE(login);
    // Just the user record is replaced. The login request before it gets its normal answer, which
    // is why the user id is set in the end.
    server().inject(kUserInfoPath, devserver::Fault::replaceBody(kUserInfoFailure));
    typeAndLogin(*login, kDemoUser, kDemoPassword);
    ASSERT_TRUE(runUntil([] { return !ui::toastTexts().empty(); }));
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"用户信息获取失败"});
    settleAll();
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(storedLogins().empty());
    EXPECT_NE(navigation->presentedViewController(), nullptr);
    EXPECT_FALSE(overlayShown(*login));
    // The session already counts as signed in.
    EXPECT_EQ(RVClient::shareInstance()->UserID, kDemoUserID);

    // Tapped without typing: the fields have kept their texts, and the injected reply has been
    // used up. The count of 1 below covers both attempts.
    ASSERT_TRUE(ui::tap(login->btnLogon.lock()));
    ASSERT_TRUE(runUntil([&] { return successes == 1 && storedLogins().size() == 1; }));
    settleAll();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
}

TEST_F(LoginGateTest, AStoredAccountLoginFillsBothFieldsAndASocialOneNothing) {
    struct Case {
        const char* isUninLogin;
        const char* name;
        const char* password;
    };
    for (const Case& c : {Case{"0", kDemoUser, kDemoPassword}, Case{"1", "", ""}}) {
        SCOPED_TRACE(c.isUninLogin);
        // Removes the row left by the case before, as the screen fills itself from the first
        // stored one.
        for (const auto& row : storedLogins()) RVLoginModel::delobject(row);
        storeLogin("stored_user", "stored-pass", c.isUninLogin, "1");
        auto login = openGate(nullptr);
        ASSERT_TRUE(login);
        // A fetch made after the screen's has delivered once the screen's has.
        bool read = false;
        RVLoginModel::fetchFirst([&](const auto&) { read = true; });
        ASSERT_TRUE(runUntil([&] { return read; }));
        // A social login is stored with a name and password here too, yet neither may appear in
        // the fields.
        const bool account = std::string(c.isUninLogin) == "0";
        EXPECT_EQ(login->LoginName.lock()->text(), account ? "stored_user" : "");
        EXPECT_EQ(login->loginPassWord.lock()->text(), account ? "stored-pass" : "");
        // Closes this gate so that the next case can present its own.
        cancel(*login);
        settleAll();
    }
}

TEST_F(LoginGateTest, TheScreenIsLaidOutWithItsFieldsLinksAndSecurePassword) {
    auto login = openGate(nullptr);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->title(), "登录");
    EXPECT_TRUE(login->loginPassWord.lock()->isSecureTextEntry());
    for (const char* text : {"登录", "注册", "忘记密码", "微信", "QQ", "新浪微博", "腾讯微博"})
        EXPECT_NE(ui::findShownLabel(text), nullptr) << text;

    // Editing a field paints it blue and gives the other its placeholder back.
    auto name = login->LoginName.lock();
    auto password = login->loginPassWord.lock();
    ASSERT_TRUE(ui::tap(password));
    EXPECT_EQ(password->placeholder(), "");
    EXPECT_EQ(password->textColor(), gfx::Color::whiteColor());
    EXPECT_EQ(name->placeholder(), "手机号/邮箱");
    EXPECT_EQ(name->backgroundColor(), gfx::Color::clear());
    // Moving to the name field ends the editing of the password, whose emptied placeholder has to
    // come back.
    ASSERT_TRUE(ui::tap(name));
    EXPECT_EQ(password->placeholder(), "请输入密码");
    EXPECT_EQ(name->textColor(), gfx::Color::whiteColor());
}

TEST_F(LoginGateTest, LoginAndRegistrationReportTheirPagesAndScreenNames) {
    sdk::EventHooks::reset();
    // Recording has to be on before the gate opens, because the login screen's first appearance is
    // part of the expected list.
    sdk::EventHooks::setRecording(true);
    auto login = openGate(nullptr);
    ASSERT_TRUE(login);
    ASSERT_TRUE(ui::tapText("注册"));
    settleAll();
    // The login screen sits in a navigation stack of its own, and registration is pushed on that
    // one, not on the fixture's.
    auto stack = std::dynamic_pointer_cast<kit::NavigationController>(navigation->presentedViewController());
    ASSERT_TRUE(stack);
    stack->popViewController(false);
    settleAll();
    cancel(*login);
    settleAll();
    using Event = sdk::Analytics::PageEvent;
    // Opening begins 登录, pushing ends it and begins 注册, popping does the reverse and cancelling
    // ends 登录. The page that leaves reports before the one that arrives.
    const std::vector<sdk::Analytics::Record> pages = {
        {Event::Begin, "登录"}, {Event::End, "登录"},   {Event::Begin, "注册"},
        {Event::End, "注册"},   {Event::Begin, "登录"}, {Event::End, "登录"}};
    EXPECT_EQ(sdk::Analytics::records(), pages);
    // One name for each appearance, so the three visits give three names beside six page events,
    // and login is named again on the way back.
    const std::vector<std::optional<std::string>> names = {"我的Ravo_登录界面", "注册页面", "我的Ravo_登录界面"};
    EXPECT_EQ(sdk::EventHooks::viewNames(), names);
}

}  // namespace
}  // namespace ravo::test
