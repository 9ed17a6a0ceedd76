/*
 * Registers an account from a mobile number and a password typed twice, with an optional invite
 * code. A tap on the invite label opens an alert; the code entered there is checked by the server
 * and kept in `inviteCode` only once accepted, and the registration request reads it from there.
 * The agreement toggle enables or disables the register button. onclickLogon validates the fields,
 * sends the request and passes an accepted one to registered(), which stores the login and then
 * returns to the previous screen.
 */
#include "account/RVLogonVC.h"

#include "account/LoginFieldStyle.h"
#include "account/TipAlert.h"
#include "api/RVClient.h"
#include "api/RVHttpResponse.h"
#include "api/RVLoginModel.h"
#include "api/RVLoginService.h"
#include "api/RVProductDetailService.h"
#include "booking/RVProdcutWebVC.h"
#include "foundation/ColorHelpers.h"
#include "foundation/EventHooks.h"
#include "foundation/Settings.h"
#include "foundation/Validators.h"
#include "gfx/Image.h"
#include "kit/AlertView.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/TextField.h"
#include "parts/NoNetworkAlert.h"
#include "parts/ViewControllerHUD.h"

namespace ravo {

namespace {

// A field whose outlet is gone reads as empty text, so the callers treat it as missing input.
std::string textOf(const std::weak_ptr<kit::TextField>& field) {
    auto shown = field.lock();
    return shown ? shown->text() : std::string();
}

void focus(const std::weak_ptr<kit::TextField>& field) {
    if (auto shown = field.lock()) shown->becomeFirstResponder();
}

}  // namespace

// The parameter hides the member of the same name: in the initializer the outer `service` is the
// member and the inner one the parameter. Code added to the body would see the moved-from
// parameter.
RVLogonVC::RVLogonVC(std::shared_ptr<RVLoginService> service) : service(std::move(service)) {}

void RVLogonVC::viewDidLoad() {
    RVAnalyticsPageVC::viewDidLoad();
    setTitle("注册");
    auto frame = gfx::Image::named("loginKuang");
    if (frame) frame = frame->resizable({1, 1, 0, 0}, gfx::ResizingMode::Stretch);
    for (const auto& weakImage : {imageUserNameRight, imagePasswdRight, imagePasswdAgainRight}) {
        if (auto image = weakImage.lock()) image->setImage(frame);
    }
    const auto delegate = std::weak_ptr<kit::TextFieldDelegate>(kit::sharedOf(this));
    for (const auto& weakField : {txtUserName, txtPasswd, txtPasswdAgain}) {
        if (auto field = weakField.lock()) field->setDelegate(delegate);
    }
    // The screen starts out agreed, so the first tap on the toggle takes the branch that withdraws
    // the agreement.
    isAgree = true;
    if (auto label = lblInviteCode.lock()) {
        // The label holds the recognizer and the recognizer this block, so a strong capture would
        // keep the screen alive through its own label.
        label->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([weak = kit::weakOf(this)] {
            if (auto self = weak.lock()) self->tap();
        }));
    }
}

void RVLogonVC::viewDidAppear(bool animated) {
    RVAnalyticsPageVC::viewDidAppear(animated);
    sendViewNameWithName("注册页面");
}

void RVLogonVC::endEditing() {
    for (const auto& weakField : {txtUserName, txtPasswd, txtPasswdAgain}) {
        if (auto field = weakField.lock()) field->resignFirstResponder();
    }
}

void RVLogonVC::touchesBegan(const kit::TouchSet&, const kit::Event&) {
    endEditing();
}

void RVLogonVC::textFieldDidBeginEditing(kit::TextField& field) {
    // Both password rows use the same icon name and hint, so the two entries should change
    // together.
    restyleLoginFields(field, {{txtUserName, imageUserNameLeft, "user", "请填写正确手机号"},
                               {txtPasswd, imagePasswdLeft, "passwd", RVLogonVC::kPasswordHint},
                               {txtPasswdAgain, imagePasswdAgainLeft, "passwd", RVLogonVC::kPasswordHint}});
}

void RVLogonVC::tap() {
    auto alert = std::make_shared<kit::AlertView>("", "请输入邀请码",
                                                  std::weak_ptr<kit::AlertViewDelegate>(kit::sharedOf(this)),
                                                  "取消", std::vector<std::string>{"确定"});
    alert->setAlertViewStyle(kit::AlertViewStyle::PlainTextInput);
    if (auto field = alert->textFieldAtIndex(0)) {
        field->setKeyboardType(kit::KeyboardType::NumberPad);
        // Starts from the code accepted earlier, if there is one, so it can be corrected or erased
        // instead of typed again.
        field->setText(inviteCode);
    }
    alert->show();
}

void RVLogonVC::clickedButtonAtIndex(kit::AlertView& alertView, int buttonIndex) {
    // Index 1 is "确定", the one button after the cancel button; cancelling leaves the label and the
    // stored code as they were.
    if (buttonIndex != 1) return;
    auto field = alertView.textFieldAtIndex(0);
    const std::string code = field ? field->text() : std::string();
    if (!code.empty()) {
        checkInviteCode(code);
        return;
    }
    // Confirming an empty field withdraws the code: the label goes back to its bare text, and a
    // later registration sends an empty code.
    if (auto label = lblInviteCode.lock()) label->setText("门店邀请码");
    inviteCode.clear();
}

// The label and `inviteCode` change together, and only on acceptance. If a second code is refused,
// the first accepted one stays in place and is the one registration sends.
void RVLogonVC::checkInviteCode(const std::string& code) {
    showLoadingWithMessage(*this);
    // The blocks hold the screen until the reply has been handled, and `code` is copied into the
    // success block because the parameter is a reference.
    auto self = kit::sharedOf(this);
    service->scoreforUser(
        code,
        [self, code] {
            hideLoading(*self);
            if (auto label = self->lblInviteCode.lock()) label->setText("门店邀请码:" + code);
            self->inviteCode = code;
        },
        hideLoadingAndAlert(self));
}

// Flips three things that must stay in step: the toggle's image, the register button's colour and
// enabled state, and `isAgree`. The disabled button is what holds registration back, since
// onclickLogon does not test `isAgree` itself.
void RVLogonVC::onclickAgreeYinShi(kit::Button& sender) {
    auto button = btnLogon.lock();
    if (isAgree) {
        sender.setBackgroundImage(gfx::Image::named("icon_yinshi_unselect"), kit::ControlState::Normal);
        if (button) {
            button->setBackgroundColor(ColorRGBWithString("#c7c7c7"));
            button->setEnabled(false);
        }
        isAgree = false;
    } else {
        sender.setBackgroundImage(gfx::Image::named("icon_yinshi_select"), kit::ControlState::Normal);
        if (button) {
            button->setBackgroundColor(ColorRGBWithString("#ff6600"));
            button->setEnabled(true);
        }
        isAgree = true;
    }
}

void RVLogonVC::onclickReadYinShi() {
    // The service object serves here only to carry the address to the web page; no product is
    // requested.
    auto product = std::make_shared<RVProductDetailService>();
    product->infoStr = "http://" + Settings::current().mobileWebHost + "/yinshi.htm";
    auto page = std::make_shared<RVProdcutWebVC>(product);
    page->setTitle("使用条款和隐私政策");
    page->GAStr = "隐私条约";
    page->isHidenButton = true;
    if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}

// Checks run in a fixed order and stop at the first failure: empty fields, differing passwords,
// the number's format, the password's format, then the network. The overlay goes up after all of
// them, so no early return has to hide it.
void RVLogonVC::onclickLogon() {
    const std::string mobile = textOf(txtUserName);
    const std::string password = textOf(txtPasswd);
    const std::string again = textOf(txtPasswdAgain);
    if (mobile.empty()) {
        focus(txtUserName);
        showTipAlert("请输入手机号码");
        return;
    }
    if (password.empty()) {
        focus(txtPasswd);
        showTipAlert("请输入密码");
        return;
    }
    if (again.empty()) {
        focus(txtPasswdAgain);
        showTipAlert("请输入密码");
        return;
    }
    if (password != again) {
        showTipAlert("两次输入密码不一致，请重新输入");
        // Both passwords are emptied, as either could be the mistyped one; the mobile number
        // stays.
        for (const auto& weakField : {txtPasswd, txtPasswdAgain}) {
            if (auto field = weakField.lock()) field->setText("");
        }
        return;
    }
    if (!isLegalPhoneNumber(mobile)) {
        showTipAlert("请输入正确的手机号码");
        return;
    }
    // The two passwords are already known to be equal here, so testing one covers both.
    if (!isLegalPassword(password)) {
        showTipAlert("请输入6-16位字符、字母、数字的密码");
        return;
    }
    endEditing();
    // Tested last, so mistakes in the input are reported offline too.
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        return;
    }
    showLoadingWithMessage(*this);
    auto self = kit::sharedOf(this);
    service->UserzhuceWithUserName(
        "", mobile, password, "", inviteCode,
        [self] { self->registered(textOf(self->txtUserName), textOf(self->txtPasswd)); },
        [self](const std::optional<std::string>& code, const std::optional<std::string>& message) {
            hideLoading(*self);
            // The account may exist without a readable answer; the server refuses a second one.
            showTipAlert(outcomeUnknown(code, message) ? "注册结果未知，请先尝试用该手机号登录" : failureText(message));
        });
}

// The alert goes up at once, but the screen leaves only when the stored row reports back. The weak
// capture means a screen closed in the meantime pops nothing.
void RVLogonVC::registered(const std::string& mobile, const std::string& password) {
    showTipAlert("注册成功");
    hideLoading(*this);
    // Back to the login screen once the row is stored, so that its prefill finds the new login.
    RVLoginModel::recordRegistration(mobile, password, [weak = kit::weakOf(this)] {
        auto self = weak.lock();
        auto navigation = self ? self->navigationController() : nullptr;
        if (navigation) navigation->popViewController(true);
    });
}

}  // namespace ravo
