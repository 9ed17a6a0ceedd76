// The reset with a check code: its checks and what each does to the fields, a new code, and a
// success that stores the new login (never in the store file) and returns to the login screen.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AccountTest.h"
#include "account/RVChangePasswd.h"
#include "account/RVLoginVC.h"
#include "api/RVClient.h"
#include "api/RVLoginModel.h"
#include "api/RVLoginService.h"
#include "devserver/DevServer.h"
#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "kit/ImageView.h"
#include "kit/NavigationController.h"
#include "kit/TextField.h"
#include "parts/RVBaseOfLoginTextField.h"
#include "support/UiDriver.h"
#include "sys/Reachability.h"

namespace ravo {
namespace {

namespace ui = test::ui;

constexpr const char* kResetPath = "/Api/MobileUser511/CheckCodeAndChangePwd";
constexpr const char* kResetCodePath = "/Api/MobileUser511/SendMobileCheckCode";

// The reset screen is built directly, with the login screen's service and a phone number given by
// hand, instead of going through recovery. Most tests then run change() and look at the alert, the
// recorded request or the stored logins.
class PasswordResetTest : public test::AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        login = std::make_shared<RVLoginVC>();
        open(login);
        reset = std::make_shared<RVChangePasswd>(login->service);
        // The number is set before the screen opens. It isn't typed here: the screen sends it as
        // Mobile, names it in the new-code alert and stores it as the login name.
        reset->phone = "13800138000";
        open(reset);
        code = reset->txtYanZenMa.lock();
        password = reset->txtPasswd.lock();
        again = reset->txtPasswdAgain.lock();
        ASSERT_TRUE(code && password && again);
    }

    // Fills all three fields on every call, so nothing left by an earlier attempt counts, then
    // calls the submit handler directly and lets its outcome arrive.
    void change(const std::string& codeText, const std::string& first, const std::string& second) {
        code->setText(codeText);
        password->setText(first);
        again->setText(second);
        reset->onclickChange();
        pump();
    }

    std::shared_ptr<RVLoginVC> login;
    std::shared_ptr<RVChangePasswd> reset;
    std::shared_ptr<kit::TextField> code;
    std::shared_ptr<kit::TextField> password;
    std::shared_ptr<kit::TextField> again;
};

TEST_F(PasswordResetTest, EachFailingCheckShowsItsMessageAndActsOnTheFields) {
    EXPECT_EQ(reset->title(), "密码修改");
    EXPECT_TRUE(password->isSecureTextEntry());
    EXPECT_TRUE(again->isSecureTextEntry());
    struct Case {
        const char* code;
        const char* first;
        const char* second;
        const char* message;
        std::shared_ptr<kit::TextField> focused;  // none: no field takes the focus
        // The two password texts expected after the refusal; they show which check empties the
        // fields and which leaves them as typed.
        const char* firstAfter;
        const char* secondAfter;
    };
    // The rows follow the order of the checks. An empty repeat is reported as a missing password,
    // not as a mismatch, so emptiness is tested before equality. "abcdef" against "abcdeg" is a
    // mismatch: both fields are emptied and the first gets the focus. "abcde" twice matches but is
    // one short of the six characters required; here the texts stay and no field is focused.
    const std::vector<Case> cases = {
        {"", "abcdef", "abcdef", "请输入验证码", code, "abcdef", "abcdef"},
        {"1234", "", "abcdef", "请输入密码", password, "", "abcdef"},
        {"1234", "abcdef", "", "请输入密码", again, "abcdef", ""},
        {"1234", "abcdef", "abcdeg", "两次密码不一致", password, "", ""},
        {"1234", "abcde", "abcde", "请输入6-16位字符、字母、数字的密码", nullptr, "abcde", "abcde"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Drops the focus left by the previous case. Without it the password field focused by the
        // mismatch would still be first responder in the last case, which expects none.
        reset->view()->endEditing(true);
        change(c.code, c.first, c.second);
        EXPECT_EQ(alertTexts(), std::vector<std::string>{std::string("温馨提示/") + c.message});
        if (c.focused) {
            EXPECT_TRUE(c.focused->isFirstResponder());
        } else {
            for (const auto& field : {code, password, again}) EXPECT_FALSE(field->isFirstResponder());
        }
        EXPECT_EQ(password->text(), c.firstAfter);
        EXPECT_EQ(again->text(), c.secondAfter);
        dismissAlerts();
    }
    // All five refusals are local: the server has seen no reset request.
    EXPECT_TRUE(server().requestsTo(kResetPath).empty());
}

TEST_F(PasswordResetTest, TheFieldBeingEditedIsHighlightedAndTheOthersSetBack) {
    ASSERT_TRUE(ui::tap(code));
    settle();
    EXPECT_EQ(code->backgroundColor(), ColorRGBWithString("#3ba5cc"));
    EXPECT_EQ(code->placeholder(), "");
    EXPECT_EQ(again->placeholder(), "再次输入密码");
    // Going straight from one field to another must set the first back completely: clear
    // background, black text, its placeholder and its idle icon.
    ASSERT_TRUE(ui::tap(again));
    settle();
    EXPECT_EQ(code->backgroundColor(), gfx::Color::clear());
    EXPECT_EQ(code->textColor(), gfx::Color::black());
    EXPECT_EQ(code->placeholder(), "请输入4位数验证码");
    EXPECT_EQ(again->textColor(), gfx::Color::whiteColor());
    EXPECT_EQ(again->placeholder(), "");
    EXPECT_EQ(reset->imageYzmLeft.lock()->image()->resourceName(), "yzmNo");
    EXPECT_EQ(reset->imagePasswdAgainLeft.lock()->image()->resourceName(), "passwdYes");
    // Ending editing without choosing another field removes only the focus; the last edited field
    // keeps its highlight until another one is edited.
    ui::tapAt({20, 500});
    settle();
    EXPECT_FALSE(again->isFirstResponder());
    EXPECT_EQ(again->backgroundColor(), ColorRGBWithString("#3ba5cc"));
}

TEST_F(PasswordResetTest, ACodeOfOneCharacterIsSentAsTypedEvenOffline) {
    // The override only changes what the reachability check reports; the test server still
    // answers. A request that arrives therefore shows that this submit doesn't ask about the
    // network first.
    sys::Reachability::setOverride(false);
    // The placeholder asks for four digits, but the local check only wants the code not to be
    // empty. "7" goes out unchanged, and the complaint about the code comes after sending.
    change("7", "abcdef", "abcdef");
    const auto sent = requestsTo(kResetPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["CheckCode"], "7");
    EXPECT_EQ(sent[0]["NewPwd"], "abcdef");
    EXPECT_EQ(sent[0]["Mobile"], "13800138000");
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示/验证码错误"});
    // A refused code stays in the field and the screen stays open, so the user can correct it.
    EXPECT_EQ(code->text(), "7");
    EXPECT_EQ(navigation->topViewController(), reset);
}

TEST_F(PasswordResetTest, ASuccessStoresTheNewLoginOverTheFirstRowAndReturnsToTheLogin) {
    // Two rows are stored so that the test can tell replacing the first from adding a third:
    // aaa_first must become 13800138000, while zzz_second stays and the count remains two.
    storeLogin("aaa_first", "old111");
    storeLogin("zzz_second", "old222");
    change(devserver::DevServer::kCheckCode, "fresh123", "fresh123");
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示/密码修改成功"});
    // The return to the bottom of the stack takes time, so it is awaited before the store is read.
    ASSERT_TRUE(runUntil([&] { return navigation->viewControllers().front() == navigation->topViewController(); }));
    EXPECT_EQ(storedLogins()[0].loginName(), "13800138000");
    const auto rows = storedLogins();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].password(), "fresh123");
    EXPECT_EQ(rows[0].isAutoLogin(), "1");
    EXPECT_EQ(rows[0].isUninLogin(), "0");
    EXPECT_EQ(rows[1].loginName(), "zzz_second");
    // The row above gives the password back, yet the store's files must not contain it: it has to
    // be kept somewhere else.
    EXPECT_FALSE(storeFilesHold("fresh123"));
    // A reset stores a login but doesn't sign anybody in. The session has no user until the login
    // below.
    EXPECT_FALSE(RVClient::shareInstance()->UserID);
    // The new password signs in.
    dismissAlerts();
    logInOn(*login, "13800138000", "fresh123");
    EXPECT_EQ(RVClient::shareInstance()->UserID, kDemoUserID);
}

TEST_F(PasswordResetTest, ASuccessWithoutAStoredLoginCreatesOne) {
    // Puts the login screen directly beneath the reset screen, so the screen returned to is the
    // very object whose fields are checked at the end.
    navigation->setViewControllers({login, reset}, false);
    change(devserver::DevServer::kCheckCode, "fresh123", "fresh123");
    // The row is written asynchronously, so its appearance is awaited rather than read straight
    // after the alert.
    ASSERT_TRUE(runUntil([&] { return storedLogins().size() == 1; }));
    const auto row = storedLogins()[0];
    EXPECT_EQ(row.loginName(), "13800138000");
    EXPECT_EQ(row.password(), "fresh123");
    EXPECT_EQ(row.isAutoLogin(), "1");
    EXPECT_EQ(row.isUninLogin(), "0");
    // The row is made from the phone number and the new password alone; with no sign-in yet there
    // is no user id to store.
    EXPECT_FALSE(row.userID());
    // The login screen it returns to holds the new login: it fills its fields as it shows.
    ASSERT_TRUE(runUntil([&] { return navigation->topViewController() == login; }));
    EXPECT_TRUE(runUntil([&] { return login->LoginName.lock()->text() == "13800138000"; }));
    EXPECT_EQ(login->loginPassWord.lock()->text(), "fresh123");
}

TEST_F(PasswordResetTest, ANewCodeIsAskedAtOnceAndEveryTime) {
    sys::Reachability::setOverride(false);
    // Two rounds back to back show that no waiting time blocks a second request. Alert and overlay
    // are cleared in between, so each round sees its own message.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(ui::tapText("重新获取"));
        pump();
        EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示/验证码已发送至13800138000"});
        dismissAlerts();
        overlayGone();
    }
    EXPECT_EQ(server().requestsTo(kResetCodePath).size(), 2u);
}

TEST_F(PasswordResetTest, NeitherThePasswordNorTheCheckCodeReachesTheLog) {
    // Entries from opening the screens are dropped, so the checks below concern this submission
    // only.
    logs().clear();
    change(devserver::DevServer::kCheckCode, "fresh123", "fresh123");
    ASSERT_EQ(alertTexts(), std::vector<std::string>{"温馨提示/密码修改成功"});
    // Shows that the request was logged at all. Without it, the two absence checks would also pass
    // on an empty log.
    EXPECT_TRUE(logHolds("CheckCodeAndChangePwd"));
    EXPECT_FALSE(logHolds("fresh123"));
    EXPECT_FALSE(logHolds(devserver::DevServer::kCheckCode));
}

}  // namespace
}  // namespace ravo
