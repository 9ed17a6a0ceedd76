// The password change: the order of its checks, what a success changes in the session and in
// the stored login, and the login it asks for afterwards.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AccountTest.h"
#include "account/RVChangePassWordVC.h"
#include "account/RVChangePasswrodCel.h"
#include "account/RVLoginVC.h"
#include "account/RVSystemSettingVC.h"
#include "api/RVClient.h"
#include "api/RVLoginModel.h"
#include "api/RVMyHomeService.h"
#include "kit/NavigationController.h"
#include "kit/TableView.h"
#include "kit/TextField.h"
#include "support/UiDriver.h"
#include "sys/Reachability.h"

namespace ravo {
namespace {

namespace ui = test::ui;

// Fills in and submits the password form, then follows what happens to the alerts, the request,
// the session and the stored login. openChange puts the change screen on top of the settings with
// one service for both, and submit types three texts and presses the button. A passing form goes
// to the server; its success clears the session, rewrites the stored login and presents a new
// login, after which the settings are on top again. The user must be signed in before openChange.
// The stored login is written later than the alert appears, so tests wait for it with runUntil.
constexpr const char* kChangePath = "/Api/MobileUser450/ChangePassWord";

class PasswordChangeTest : public test::AccountTest {
protected:
    // The settings go beneath the change screen because a successful change has to return to them.
    void openChange() {
        settings = std::make_shared<RVSystemSettingVC>(std::make_shared<RVMyHomeService>());
        open(settings);
        change = std::make_shared<RVChangePassWordVC>(settings->service);
        open(change);
    }

    // Row 0 is the old password, 1 the new one and 2 its confirmation. The result is null when the
    // row is missing or its cell is of another type.
    std::shared_ptr<kit::TextField> field(int row) {
        auto cell = std::dynamic_pointer_cast<RVChangePasswrodCel>(
            change->myTableView.lock()->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0)));
        return cell ? cell->txtRight.lock() : nullptr;
    }

    // Overwrites all three fields, so nothing from an earlier attempt in the same test is left in
    // them.
    void submit(const std::string& oldText, const std::string& newText, const std::string& again) {
        const std::string texts[] = {oldText, newText, again};
        for (int row = 0; row < 3; ++row) field(row)->setText(texts[row]);
        change->onclickSubmit();
        pump();
    }

    // The login lies in a navigation stack of its own, presented over the one that holds the
    // settings.
    std::shared_ptr<RVLoginVC> presentedLogin() {
        auto presented =
            std::dynamic_pointer_cast<kit::NavigationController>(navigation->presentedViewController());
        return presented ? std::dynamic_pointer_cast<RVLoginVC>(presented->topViewController()) : nullptr;
    }

    std::shared_ptr<RVSystemSettingVC> settings;
    std::shared_ptr<RVChangePassWordVC> change;
};

TEST_F(PasswordChangeTest, TheRowsAskForTheThreePasswordsAndHideWhatIsTyped) {
    signInDemo();
    openChange();
    EXPECT_EQ(change->title(), "修改密码");
    const char* placeholders[] = {"请输入原密码", "请输入新密码", "请输入确认密码"};
    for (int row = 0; row < 3; ++row) {
        ASSERT_TRUE(field(row));
        EXPECT_EQ(field(row)->placeholder(), placeholders[row]);
        EXPECT_TRUE(field(row)->isSecureTextEntry());
    }
    EXPECT_TRUE(ui::findShownLabel("原密码"));
    EXPECT_TRUE(ui::findShownLabel("提交"));
}

TEST_F(PasswordChangeTest, TheFirstFailingCheckIsShownAndNothingIsSent) {
    signInDemo();
    openChange();
    struct Case {
        const char* oldText;
        const char* newText;
        const char* again;
        const char* message;
    };
    // The rows follow the order of the checks: empty fields, then a mismatch, then the length.
    // "abc" against "abd" is both too short and different, and the mismatch is reported. "abcdeF"
    // shows that case counts. Five and 17 characters lie just outside the allowed 6 to 16.
    const std::vector<Case> cases = {
        {"", "", "", "请输入旧密码"},
        {"ravo123", "", "", "请输入新密码"},
        {"ravo123", "abcdef", "", "请输入确认密码"},
        {"ravo123", "abc", "abd", "两次密码不一致，请重新输入"},
        {"ravo123", "abcdef", "abcdeF", "两次密码不一致，请重新输入"},
        {"ravo123", "abcde", "abcde", "密码只允许6至16位字母、数字、下划线"},
        {"ravo123", "abcdefghijklmnopq", "abcdefghijklmnopq", "密码只允许6至16位字母、数字、下划线"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        submit(c.oldText, c.newText, c.again);
        EXPECT_EQ(alertTexts(), std::vector<std::string>{std::string("温馨提示/") + c.message});
        // A failed check leaves the typed text in the field.
        EXPECT_EQ(field(1)->text(), c.newText);
        dismissAlerts();
    }
    // The network is tested after the form's own checks, so valid texts are needed to reach this
    // alert.
    sys::Reachability::setOverride(false);
    submit("ravo123", "abcdef", "abcdef");
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示/当前暂无网络"});
    // Covers the whole test: neither the seven failed checks nor the offline attempt sent
    // anything.
    EXPECT_TRUE(server().requestsTo(kChangePath).empty());
}

TEST_F(PasswordChangeTest, SixteenCharactersOrSpacesAreSentAsTypedAndARefusalShowsTheServersMessage) {
    signInDemo();
    openChange();
    // Sixteen letters and six spaces are the two ends of the allowed length. The spaces arrive at
    // the server untrimmed.
    for (const char* text : {"abcdefghijklmnop", "      "}) {
        submit("wrong", text, text);
        EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示/原密码错误"});
        dismissAlerts();
    }
    const auto sent = requestsTo(kChangePath);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["NewPassWord"], "abcdefghijklmnop");
    EXPECT_EQ(sent[1]["NewPassWord"], "      ");
    EXPECT_EQ(sent[0]["OldPassWord"], "wrong");
    EXPECT_EQ(sent[0]["UserID"], kDemoUserID);
    // A refusal leaves the session alone, which is also why the second attempt still has a user id
    // to send.
    EXPECT_EQ(RVClient::shareInstance()->UserID, kDemoUserID);
    EXPECT_EQ(field(0)->text(), "wrong");
}

TEST_F(PasswordChangeTest, ASuccessSignsOutStoresTheNewPasswordAndReturnsToTheSettingsAfterANewLogin) {
    signInDemo();
    // Stored before the change, so that the success finds an existing login to update. The second
    // one belongs to another user.
    storeLogin("ravo_demo", "ravo123", "0");
    storeLogin("zz_other", "other1");
    openChange();
    submit("ravo123", "newpass1", "newpass1");
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示/修改成功"});
    const auto client = RVClient::shareInstance();
    EXPECT_FALSE(client->UserID);
    EXPECT_FALSE(client->userInfo);
    EXPECT_FALSE(client->RavoToken);
    ASSERT_TRUE(runUntil([&] { return storedLogins()[0].password() == "newpass1"; }));
    const auto rows = storedLogins();
    EXPECT_EQ(rows[0].loginName(), "ravo_demo");
    EXPECT_EQ(rows[0].isAutoLogin(), "1");
    EXPECT_EQ(rows[0].isUninLogin(), "0");
    // The row gives the new password back when asked, yet its plain text is not found in the
    // store's files.
    EXPECT_FALSE(storeFilesHold("newpass1"));

    auto login = presentedLogin();
    ASSERT_TRUE(login);
    // The success alert is dismissed before the login form is used.
    dismissAlerts();
    // Logging in with the new password also proves that the server took the change.
    logInOn(*login, kDemoUser, "newpass1");
    EXPECT_EQ(navigation->topViewController(), settings);
    EXPECT_TRUE(ui::findShownLabel("退出登录"));
    EXPECT_TRUE(ui::findShownLabel("修改密码"));
}

TEST_F(PasswordChangeTest, ASuccessWithoutAStoredLoginCreatesOneAndClosingTheLoginLeavesTheUserSignedOut) {
    signInDemo();
    openChange();
    submit("ravo123", "newpass1", "newpass1");
    ASSERT_TRUE(runUntil([&] { return storedLogins().size() == 1; }));
    const auto row = storedLogins()[0];
    // With no stored login to update, the new row has the password and both flags but neither a
    // name nor a user id.
    EXPECT_FALSE(row.loginName());
    EXPECT_FALSE(row.userID());
    EXPECT_EQ(row.password(), "newpass1");
    EXPECT_EQ(row.isAutoLogin(), "1");
    EXPECT_EQ(row.isUninLogin(), "0");

    dismissAlerts();
    auto login = presentedLogin();
    ASSERT_TRUE(login);
    // Closes the login without using it. The change screen then stays on top, and popping it shows
    // the settings without the two rows for a signed-in user.
    login->dismissViewController(false);
    pump();
    EXPECT_EQ(navigation->topViewController(), change);
    EXPECT_FALSE(RVClient::shareInstance()->UserID);
    navigation->popViewController(false);
    pump();
    EXPECT_FALSE(ui::findShownLabel("修改密码"));
    EXPECT_FALSE(ui::findShownLabel("退出登录"));
}

TEST_F(PasswordChangeTest, NoPasswordReachesTheLog) {
    signInDemo();
    openChange();
    // Cleared after the sign-in, so the search covers just what the change itself logs.
    logs().clear();
    submit("ravo123", "secret77", "secret77");
    // Must hold first: if the change had not gone through, a log without the passwords would prove
    // little.
    ASSERT_EQ(alertTexts(), std::vector<std::string>{"温馨提示/修改成功"});
    EXPECT_FALSE(logHolds("ravo123"));
    EXPECT_FALSE(logHolds("secret77"));
}

}  // namespace
}  // namespace ravo
