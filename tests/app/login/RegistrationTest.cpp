// Registration: the checks, the invite code, the consent box, the terms page and what a
// registration stores.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "LoginTest.h"
#include "account/RVFindPasswodVC.h"
#include "account/RVLoginVC.h"
#include "account/RVLogonVC.h"
#include "api/RVLoginModel.h"
#include "api/RVProductDetailService.h"
#include "booking/RVProdcutWebVC.h"
#include "foundation/ColorHelpers.h"
#include "kit/AlertView.h"
#include "kit/Button.h"
#include "kit/Keyboard.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/TextField.h"
#include "parts/RVBaseOfLoginTextField.h"
#include "support/UiDriver.h"

namespace ravo::test {
namespace {

constexpr const char* kRegisterPath = "/Api/MobileUser450/RegUser";
constexpr const char* kInvitePath = "/Api/MobileProduct530/SearchInvite";

// Each test starts on the registration screen, reached through the login gate as a user would
// reach it. Both screens are kept, because several tests check what registration leaves behind on
// the login screen.
class RegistrationTest : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        login = openGate(nullptr);
        ASSERT_TRUE(login);
        ASSERT_TRUE(ui::tapText("注册"));
        settleAll();
        // The registration screen sits on the stack the gate presented, not on the root stack, and
        // topScreen follows the presentation to find it.
        logon = std::dynamic_pointer_cast<RVLogonVC>(topScreen());
        ASSERT_TRUE(logon);
    }

    // Clears the field and types the text through the keyboard. An empty text returns before the
    // tap, so that field is left empty and is not focused by the helper, which matters to the
    // checks on where focus lands. A failed ASSERT ends this helper only; the calling test goes
    // on.
    static void fill(const std::weak_ptr<kit::TextField>& weakField, const std::string& text) {
        auto field = weakField.lock();
        ASSERT_TRUE(field);
        field->setText("");
        if (text.empty()) return;
        ASSERT_TRUE(ui::tap(field));
        ASSERT_TRUE(ui::type(text));
    }

    // Fills the three fields from top to bottom, taps the register button and settles, so that
    // requests and alerts can be read as soon as it returns.
    void registerWith(const std::string& mobile, const std::string& password, const std::string& again) {
        fill(logon->txtUserName, mobile);
        fill(logon->txtPasswd, password);
        fill(logon->txtPasswdAgain, again);
        ASSERT_TRUE(ui::tap(logon->btnLogon.lock()));
        settleAll();
    }

    // Taps the invite-code line and answers its alert.
    void answerInvite(const std::string& code, const std::string& button = "确定") {
        ASSERT_TRUE(ui::tap(logon->lblInviteCode.lock()));
        const auto alerts = ui::alerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->message(), "请输入邀请码");
        auto field = alerts[0]->textFieldAtIndex(0);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->keyboardType(), kit::KeyboardType::NumberPad);
        // The alert opens with the code confirmed so far. After 8001 was accepted and 4321
        // refused, the next alert therefore has to show 8001 again.
        EXPECT_EQ(field->text(), logon->inviteCode);
        field->setText(code);
        ASSERT_TRUE(ui::tapAlertButton(alerts[0], button));
        settleAll();
    }

    std::string inviteLine() const { return logon->lblInviteCode.lock()->text(); }

    std::shared_ptr<RVLoginVC> login;
    std::shared_ptr<RVLogonVC> logon;
};

// Walks the form through one failing check after another. Each case must raise exactly one alert
// and send nothing, or send exactly one request.
TEST_F(RegistrationTest, TheChecksRunInOrderAndStopAtTheFirstFailure) {
    struct Case {
        const char* mobile;
        const char* password;
        const char* again;
        const char* alert;  // none: sent
        const char* focused;
    };
    // The order shows where inputs break two rules at once: 123 with unequal passwords gets the
    // mismatch text, so the passwords are compared before the number is checked. A number needs 11
    // digits, so 10, 12, a letter or a space fail, yet a leading 9 passes. Passwords of 5 and 17
    // characters fail while 6 and 16 pass, and a space or an exclamation mark is accepted.
    const std::vector<Case> cases = {
        {"", "", "", "请输入手机号码", "mobile"},
        {"13800000001", "", "", "请输入密码", "password"},
        {"13800000001", "abcdef", "", "请输入密码", "again"},
        {"123", "abcdef", "abcdeg", "两次输入密码不一致，请重新输入", nullptr},
        {"1380000000", "abcdef", "abcdef", "请输入正确的手机号码", nullptr},
        {"138000000012", "abcdef", "abcdef", "请输入正确的手机号码", nullptr},
        {"1380000000a", "abcdef", "abcdef", "请输入正确的手机号码", nullptr},
        {"13800 00000", "abcdef", "abcdef", "请输入正确的手机号码", nullptr},
        {"13800000001", "abcde", "abcde", "请输入6-16位字符、字母、数字的密码", nullptr},
        {"13800000001", "abcdefghijklmnopq", "abcdefghijklmnopq", "请输入6-16位字符、字母、数字的密码", nullptr},
        {"93800000001", "ab cd!", "ab cd!", nullptr, nullptr},
        {"13800000002", "abcdefghijklmnop", "abcdefghijklmnop", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mobile) + "/" + c.password + "/" + c.again);
        // Earlier cases may have sent a request, so the record is emptied to make the count belong
        // to this case.
        server().clearRequests();
        registerWith(c.mobile, c.password, c.again);
        const auto sent = requestsTo(kRegisterPath);
        if (!c.alert) {
            EXPECT_EQ(sent.size(), 1u);
            // Whatever the server's reply put up is taken down, or it would be read as an alert of
            // the next case.
            dismissAlerts();
            continue;
        }
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(alertTexts(), std::vector<std::string>{std::string("温馨提示|") + c.alert});
        // Focus is checked for the empty-field cases alone, where the screen moves it to the first
        // field that lacks a text.
        if (c.focused) {
            const auto& field = std::string(c.focused) == "mobile"     ? logon->txtUserName
                                : std::string(c.focused) == "password" ? logon->txtPasswd
                                                                       : logon->txtPasswdAgain;
            EXPECT_TRUE(field.lock()->isFirstResponder());
        }
        // A mismatch empties both password fields and keeps the mobile number, even one as wrong
        // as 123.
        if (std::string(c.alert) == "两次输入密码不一致，请重新输入") {
            EXPECT_EQ(logon->txtPasswd.lock()->text(), "");
            EXPECT_EQ(logon->txtPasswdAgain.lock()->text(), "");
            EXPECT_EQ(logon->txtUserName.lock()->text(), "123");
        }
        dismissAlerts();
    }
}

// Takes the code through its four outcomes in turn: accepted, refused, cancelled and emptied. Only
// the first and the last change the stored code and the line, so 8001 has to outlive both the
// refusal of 4321 and the cancelled 5555.
TEST_F(RegistrationTest, TheInviteCodeIsCheckedAndOnlyAConfirmedOneChangesTheLine) {
    EXPECT_EQ(inviteLine(), "门店邀请码");
    answerInvite("8001");
    EXPECT_EQ(inviteLine(), "门店邀请码:8001");
    EXPECT_EQ(logon->inviteCode, "8001");
    const auto checked = requestsTo(kInvitePath);
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_EQ(checked[0]["InviteID"], "8001");

    answerInvite("4321");
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示|邀请码不存在"});
    // answerInvite expects a single alert on screen, so the refusal has to go before the line is
    // tapped again.
    dismissAlerts();
    EXPECT_EQ(inviteLine(), "门店邀请码:8001");
    EXPECT_EQ(logon->inviteCode, "8001");

    answerInvite("5555", "取消");
    EXPECT_EQ(logon->inviteCode, "8001");

    // Earlier codes were checked with the server; with those requests cleared, the empty list
    // below shows that removing a code asks nothing.
    server().clearRequests();
    answerInvite("");
    EXPECT_EQ(inviteLine(), "门店邀请码");
    EXPECT_EQ(logon->inviteCode, "");
    EXPECT_TRUE(requestsTo(kInvitePath).empty());
}

// Follows one registration from the typed fields through the request and the success alert to the
// stored row and the login screen. The row stored beforehand is there to show which of its values
// survive.
TEST_F(RegistrationTest, ARegistrationSendsWhatWasTypedStoresItAndTheLoginScreenFillsItIn) {
    // An earlier social login keeps its automatic-login flag and user id.
    storeLogin("qq-user", "", "1", "1", "10086");
    answerInvite("6688");
    EXPECT_TRUE(logon->txtPasswd.lock()->isSecureTextEntry());
    EXPECT_TRUE(logon->txtPasswdAgain.lock()->isSecureTextEntry());
    registerWith("13700000001", "pa ss!word", "pa ss!word");

    const auto sent = requestsTo(kRegisterPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["Phone"], "13700000001");
    // The space and the exclamation mark must arrive unchanged, so the password is neither trimmed
    // nor filtered on its way.
    EXPECT_EQ(sent[0]["Password"], "pa ss!word");
    EXPECT_EQ(sent[0]["OxStoreID"], "6688");
    EXPECT_FALSE(sent[0].contains("UserName"));
    EXPECT_FALSE(sent[0].contains("UserCardNum"));
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示|注册成功"});
    // The screen closes by itself after the success alert, so the test waits for the login screen
    // instead of expecting it at once.
    ASSERT_TRUE(runUntil([&] { return topScreen() == login; }));

    // The login screen shows the new login as it appears again.
    ASSERT_TRUE(runUntil([&] { return login->LoginName.lock()->text() == "13700000001"; }));
    EXPECT_EQ(login->loginPassWord.lock()->text(), "pa ss!word");
    const auto rows = storedLogins();
    // One row means that the registration took over the earlier social login's row. The social
    // flag falls from 1 to 0 and the password is new, while the automatic-login flag 1 and user id
    // 10086 stay.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].password(), "pa ss!word");
    EXPECT_EQ(rows[0].isUninLogin(), "0");
    EXPECT_EQ(rows[0].isAutoLogin(), "1");
    EXPECT_EQ(rows[0].userID(), "10086");
}

// The fixture server already knows this number and refuses it. The alert carries the refusal, the
// form keeps what was typed and no login is stored.
TEST_F(RegistrationTest, WithoutAConfirmedCodeNoStoreIsSentAndARefusalKeepsTheScreen) {
    registerWith("13800138000", "abcdef", "abcdef");
    const auto sent = requestsTo(kRegisterPath);
    ASSERT_EQ(sent.size(), 1u);
    // Without a code the key is left out of the request altogether, not sent with an empty value.
    EXPECT_FALSE(sent[0].contains("OxStoreID"));
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示|该用户已注册"});
    EXPECT_EQ(topScreen(), logon);
    EXPECT_EQ(logon->txtUserName.lock()->text(), "13800138000");
    EXPECT_TRUE(storedLogins().empty());
}

// A failed registration always says something: a refusal without a word the connection text,
// and one without a readable answer that the account may exist (a second one is refused).
TEST_F(RegistrationTest, AFailureWithoutAMessageStillSaysWhatHappened) {
    const struct {
        const char* name;
        devserver::Fault fault;
        const char* said;
    } cases[] = {
        {"refused without a word", devserver::Fault::replacePayload(R"({"ErrorMessage":{"ID":"1"}})"),
         "温馨提示|暂时无法连接，请稍后再试"},
        {"reply garbled", devserver::Fault::replaceBody("<html>"), "温馨提示|注册结果未知，请先尝试用该手机号登录"},
        {"reply lost", devserver::Fault::dropConnection(), "温馨提示|注册结果未知，请先尝试用该手机号登录"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fault is set anew for each case, just before the tap that sends the request it has
        // to meet.
        server().inject(kRegisterPath, c.fault);
        registerWith("13700000002", "abcdef", "abcdef");
        EXPECT_EQ(alertTexts(), std::vector<std::string>{c.said});
        EXPECT_EQ(topScreen(), logon);
        dismissAlerts();
    }
}

// Consent is given when the screen opens, so the first tap withdraws it and the second gives it
// back. The flag, the button's enabled state and its colour must change together both times.
TEST_F(RegistrationTest, TheConsentBoxDisablesTheRegisterButton) {
    auto button = logon->btnLogon.lock();
    // The box is found by the name of its background image, as no member is used to reach it. That
    // name follows the state, so this search finds it while consent is given and the later one,
    // for the unselect image, after it was withdrawn.
    ASSERT_TRUE(ui::tap(ui::findView(logon->view(), [](const kit::View& view) {
        const auto* box = dynamic_cast<const kit::Button*>(&view);
        return box && box->backgroundImageForState(kit::ControlState::Normal) &&
               box->backgroundImageForState(kit::ControlState::Normal)->resourceName() == "icon_yinshi_select";
    })));
    EXPECT_FALSE(logon->isAgree);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->backgroundColor(), ColorRGBWithString("#c7c7c7"));
    // The form is filled in correctly, so a missing request and a missing alert both come from the
    // disabled button: not even the checks run.
    registerWith("13700000001", "abcdef", "abcdef");
    EXPECT_TRUE(requestsTo(kRegisterPath).empty());
    EXPECT_TRUE(alertTexts().empty());

    ASSERT_TRUE(ui::tap(ui::findView(logon->view(), [](const kit::View& view) {
        const auto* box = dynamic_cast<const kit::Button*>(&view);
        return box && box->backgroundImageForState(kit::ControlState::Normal) &&
               box->backgroundImageForState(kit::ControlState::Normal)->resourceName() == "icon_yinshi_unselect";
    })));
    EXPECT_TRUE(logon->isAgree);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->backgroundColor(), ColorRGBWithString("#ff6600"));
}

TEST_F(RegistrationTest, TheTermsLinkOpensTheTermsPageWithoutTheHomeButton) {
    ASSERT_TRUE(ui::tapText("《使用条款和隐私政策》"));
    settleAll();
    auto page = std::dynamic_pointer_cast<RVProdcutWebVC>(topScreen());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "使用条款和隐私政策");
    EXPECT_EQ(page->GAStr, "隐私条约");
    EXPECT_TRUE(page->isHidenButton);
    ASSERT_TRUE(page->pdservice && page->pdservice->infoStr);
    // The address names the fixture's web server, whose host and port are only known at run time,
    // so it is put together here.
    EXPECT_EQ(*page->pdservice->infoStr, "http://" + server().hostPort(devserver::Role::Web) + "/yinshi.htm");
}

TEST_F(RegistrationTest, RegistrationAndFindPasswordOpenOnTheLoginScreensService) {
    // Compares pointers: the screens must share one service object, not hold equal ones.
    EXPECT_EQ(logon->service, login->service);
    auto stack = std::dynamic_pointer_cast<kit::NavigationController>(navigation->presentedViewController());
    ASSERT_TRUE(stack);
    // Popping the presented stack uncovers the login screen again, where the link to password
    // recovery is; the root stack stays as it is.
    stack->popViewController(false);
    settleAll();
    ASSERT_TRUE(ui::tapText("忘记密码"));
    settleAll();
    auto recovery = std::dynamic_pointer_cast<RVFindPasswodVC>(topScreen());
    ASSERT_TRUE(recovery);
    EXPECT_EQ(recovery->service, login->service);
}

}  // namespace
}  // namespace ravo::test
