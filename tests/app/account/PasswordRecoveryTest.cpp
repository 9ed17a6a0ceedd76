// Password recovery from the login screen: the two modes of its one field, the checks of each
// mode, and where each success leads.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AccountTest.h"
#include "account/RVChangePasswd.h"
#include "account/RVFindPasswodVC.h"
#include "account/RVLoginVC.h"
#include "api/RVLoginService.h"
#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/NavigationController.h"
#include "kit/TextField.h"
#include "kit/TextView.h"
#include "kit/Window.h"
#include "support/UiDriver.h"
#include "sys/Reachability.h"

namespace ravo {
namespace {

namespace ui = test::ui;

constexpr const char* kCodePath = "/Api/MobileUser511/SendMobileCheckCode";
constexpr const char* kMailPath = "/Api/MobileUser511/SendEmailForFindPassword";
constexpr const char* kPhonePlaceholder = "请填写注册时用的手机号码";
constexpr const char* kMailPlaceholder = "请填写注册时用的邮箱";

// Each test starts on the recovery screen reached by tapping through a real login screen, so the
// service handed over and the title are those the app sets itself. A fatal assertion in SetUp()
// keeps the test body from running, so the tests use recovery and field without checking them
// again.
class PasswordRecoveryTest : public test::AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        login = std::make_shared<RVLoginVC>();
        open(login);
        ASSERT_TRUE(ui::tapText("忘记密码"));
        pump();
        // The cast doubles as a check of the destination: it gives null when the tap left another
        // screen on top.
        recovery = std::dynamic_pointer_cast<RVFindPasswodVC>(navigation->topViewController());
        ASSERT_TRUE(recovery);
        // The screen's outlets are weak pointers. The fixture holds the field strongly, so the
        // tests can use it without locking it each time.
        field = recovery->txtUserName.lock();
        ASSERT_TRUE(field);
    }

    // Submits text in whichever mode is active, so a test picks the mode first. It calls the
    // button's handler directly, and pump() lets the outcome arrive before the caller looks at
    // alerts or the navigation stack.
    void find(const std::string& text) {
        field->setText(text);
        recovery->onclickFindPasswd();
        pump();
    }

    std::string iconName() { return recovery->imageUserNameLeft.lock()->image()->resourceName(); }
    gfx::Color titleColour(const std::weak_ptr<kit::Button>& button) {
        return button.lock()->titleColorForState(kit::ControlState::Normal);
    }

    std::shared_ptr<RVLoginVC> login;
    std::shared_ptr<RVFindPasswodVC> recovery;
    std::shared_ptr<kit::TextField> field;
};

TEST_F(PasswordRecoveryTest, TheLoginScreenOpensItWithItsOwnServiceInMobileMode) {
    EXPECT_EQ(recovery->service, login->service);
    EXPECT_EQ(recovery->title(), "找回密码");
    // type is 0 in mobile mode and 1 in email mode, as the next test confirms after switching.
    EXPECT_EQ(recovery->type, 0);
    EXPECT_EQ(field->placeholder(), kPhonePlaceholder);
    EXPECT_EQ(titleColour(recovery->btnPhone), ColorRGBWithString("#3ba5cc"));
    EXPECT_EQ(titleColour(recovery->btnEmail), ColorRGBWithString("#999999"));
    // The two mode buttons share the window's width evenly: on a window 320 wide, the phone button
    // starts at 0 and both the email button and the line start at 160.
    const double half = window->bounds().width() / 2;
    EXPECT_EQ(recovery->btnPhone.lock()->frame().x(), 0);
    EXPECT_EQ(recovery->btnEmail.lock()->frame().x(), half);
    EXPECT_EQ(recovery->viewLine.lock()->frame().x(), half);
}

TEST_F(PasswordRecoveryTest, EachModeKeepsItsOwnText) {
    // The number is typed before the first switch. It must vanish from the field in email mode and
    // come back on return, so each mode's text has to be put aside when the mode is left.
    field->setText("13800138000");
    ASSERT_TRUE(ui::tapText("邮箱找回"));
    EXPECT_EQ(recovery->type, 1);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(field->placeholder(), kMailPlaceholder);
    EXPECT_EQ(iconName(), "emailNo");
    EXPECT_NE(recovery->txtMessage.lock()->text().find("邮箱地址"), std::string::npos);
    EXPECT_EQ(titleColour(recovery->btnEmail), ColorRGBWithString("#3ba5cc"));
    field->setText("demo@ravo.example");
    ASSERT_TRUE(ui::tapText("手机找回"));
    EXPECT_EQ(field->text(), "13800138000");
    EXPECT_EQ(iconName(), "phoneNo");
    // Tapping the mode that is already active must leave the text alone. A handler that swapped
    // the two texts on every tap would show the email address here.
    ASSERT_TRUE(ui::tapText("手机找回"));
    EXPECT_EQ(field->text(), "13800138000");
    ASSERT_TRUE(ui::tapText("邮箱找回"));
    EXPECT_EQ(field->text(), "demo@ravo.example");
}

TEST_F(PasswordRecoveryTest, EditingTurnsTheFieldBlueAndATouchOutsideOnlyBringsThePlaceholderBack) {
    ASSERT_TRUE(ui::tap(field));
    settle();
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(field->placeholder(), "");
    EXPECT_EQ(field->backgroundColor(), ColorRGBWithString("#3ba5cc"));
    EXPECT_EQ(field->textColor(), gfx::Color::whiteColor());
    EXPECT_EQ(iconName(), "phoneYes");
    // A touch on an empty spot ends editing. The background and icon are then compared with their
    // editing values once more, so code that restored the idle look on losing focus would fail
    // here.
    ui::tapAt({20, 400});
    settle();
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(field->placeholder(), kPhonePlaceholder);
    EXPECT_EQ(field->backgroundColor(), ColorRGBWithString("#3ba5cc"));
    EXPECT_EQ(iconName(), "phoneYes");
}

TEST_F(PasswordRecoveryTest, EachModeRefusesWhatIsNoNumberOrAddressAndSendsNothingOffline) {
    struct Case {
        bool mail;
        const char* text;
        const char* message;
    };
    // Each mode gets an empty text and malformed ones. "1380013800" has ten digits, one short of a
    // mobile number; "+13800138000" has all eleven but a leading plus; "demo@ravo" has no dot
    // after the @. Empty and malformed input have different messages.
    const std::vector<Case> cases = {
        {false, "", "请输入手机号码"},
        {false, "1380013800", "请输入正确的手机号码"},
        {false, "+13800138000", "请输入正确的手机号码"},
        {true, "", "请输入邮箱地址"},
        {true, "demo@ravo", "请输入正确的邮箱地址"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(ui::tapText(c.mail ? "邮箱找回" : "手机找回"));
        find(c.text);
        // An alert reads as title/message. Comparing the whole list also proves that exactly one
        // alert is up, which is why each round ends by dismissing its own.
        EXPECT_EQ(alertTexts(), std::vector<std::string>{std::string("温馨提示/") + c.message});
        dismissAlerts();
    }
    // The offline rounds use well-formed input, so the format checks pass and only the missing
    // network can refuse it.
    sys::Reachability::setOverride(false);
    for (bool mail : {false, true}) {
        ASSERT_TRUE(ui::tapText(mail ? "邮箱找回" : "手机找回"));
        find(mail ? "demo@ravo.example" : "13800138000");
        EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示/当前暂无网络"});
        dismissAlerts();
    }
    // Checked once after both loops, this covers the malformed input as well as the offline
    // attempts, in both modes.
    EXPECT_TRUE(server().requestsTo(kCodePath).empty());
    EXPECT_TRUE(server().requestsTo(kMailPath).empty());
}

TEST_F(PasswordRecoveryTest, AMobileSuccessPushesTheResetWithTheNumber) {
    find("13800138000");
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示/发送成功"});
    // The reset screen is already on top while the success alert is still up; the push doesn't
    // wait for the alert to be dismissed.
    auto reset = std::dynamic_pointer_cast<RVChangePasswd>(navigation->topViewController());
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->phone, "13800138000");
    EXPECT_EQ(reset->service, login->service);
    // at(0) throws when no request was recorded, so a missing request fails the test instead of
    // reading past the end.
    EXPECT_EQ(requestsTo(kCodePath).at(0)["Mobile"], "13800138000");
}

TEST_F(PasswordRecoveryTest, AnEmailSuccessStaysAndARefusalShowsTheServersMessage) {
    ASSERT_TRUE(ui::tapText("邮箱找回"));
    find("demo@ravo.example");
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示/请求发送成功"});
    // Unlike the mobile mode, an email success pushes nothing, and the address stays in the field.
    EXPECT_EQ(navigation->topViewController(), recovery);
    EXPECT_EQ(field->text(), "demo@ravo.example");
    // The first request's alert and overlay are cleared before the mode changes, so that the
    // message compared below can only belong to the second request.
    dismissAlerts();
    overlayGone();

    ASSERT_TRUE(ui::tapText("手机找回"));
    // This number has eleven digits and passes the local format check, so the refusal comes from
    // the server's answer and not from the screen.
    find("13900000000");
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示/该手机号未注册"});
    EXPECT_EQ(navigation->topViewController(), recovery);
}

}  // namespace
}  // namespace ravo
