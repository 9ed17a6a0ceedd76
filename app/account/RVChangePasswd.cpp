/*
 * Runs the form that sets a new password with a check code. registerNib ties buildScreen to the
 * interface file name; buildScreen creates the fields, gives its owner weak references to them and
 * wires the two buttons, and viewDidLoad frames the fields and makes the screen their delegate.
 * onclickChange validates the texts and passes them to reset, while onclickReGet asks for another
 * code. Both requests send phone, which therefore has to be set before either button is pressed.
 */
#include "account/RVChangePasswd.h"

#include <array>
#include <optional>

#include "account/PageViews.h"
#include "account/RecoveryFields.h"
#include "account/TipAlert.h"
#include "api/RVHttpResponse.h"
#include "api/RVLoginModel.h"
#include "api/RVLoginService.h"
#include "foundation/ColorHelpers.h"
#include "foundation/Validators.h"
#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/NavigationController.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/TextField.h"
#include "parts/ViewControllerHUD.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVChangePasswd";
constexpr const char* kCodePlaceholder = "请输入4位数验证码";
constexpr const char* kPasswordPlaceholder = "请输入新密码";
constexpr const char* kAgainPlaceholder = "再次输入密码";
constexpr double kReGetWidth = 100;

kit::Nib::Objects buildScreen(const std::shared_ptr<kit::Object>& owner) {
    const kit::Rect screen = kit::Screen::bounds();
    const double width = screen.width();
    auto root = std::make_shared<kit::View>(screen);
    root->setBackgroundColor(ColorRGBWithString("#f5f5f5"));
    auto resetScreen = std::dynamic_pointer_cast<RVChangePasswd>(owner);
    // With an owner of another type the cast gives null, this reference stays empty and the button
    // handlers below do nothing.
    const std::weak_ptr<RVChangePasswd> weak = resetScreen;

    // The code field shares its line with the resend button. On a screen 320 wide it is 320 - 40 -
    // 100 = 180 wide and spans 15 to 195; the button spans 205 to 305, which leaves a gap of 10
    // and a margin of 15.
    const FramedField code =
        addFramedField(*root, kit::Rect(15, 20, width - 40 - kReGetWidth, 44), "yzmNo", kCodePlaceholder);
    const FramedField password =
        addFramedField(*root, kit::Rect(15, 76, width - 30, 44), "passwdNo", kPasswordPlaceholder);
    const FramedField again =
        addFramedField(*root, kit::Rect(15, 132, width - 30, 44), "passwdNo", kAgainPlaceholder);
    password.field->setSecureTextEntry(true);
    again.field->setSecureTextEntry(true);
    auto reGet = addBlueButton(*root, kit::Rect(width - 15 - kReGetWidth, 20, kReGetWidth, 44), "重新获取");
    auto change = addBlueButton(*root, kit::Rect(15, 196, width - 30, 44), "确认修改");
    reGet->addTarget(kit::ControlEvent::TouchUpInside, [weak] {
        if (auto self = weak.lock()) self->onclickReGet();
    });
    change->addTarget(kit::ControlEvent::TouchUpInside, [weak] {
        if (auto self = weak.lock()) self->onclickChange();
    });
    // The owner's members are weak references; the views themselves are kept alive by root, which
    // goes back to the loader.
    if (resetScreen) {
        resetScreen->txtYanZenMa = code.field;
        resetScreen->txtPasswd = password.field;
        resetScreen->txtPasswdAgain = again.field;
        resetScreen->imageYzmLeft = code.icon;
        resetScreen->imagePasswdLeft = password.icon;
        resetScreen->imagePasswdAgainLeft = again.icon;
        resetScreen->imageYzmRight = code.frame;
        resetScreen->imagePasswdRight = password.frame;
        resetScreen->imagePasswdAgainRight = again.frame;
    }
    return {root};
}

// A field that is gone reads as empty, so onclickChange treats it as not filled in.
std::string textOf(const std::weak_ptr<kit::TextField>& field) {
    auto shown = field.lock();
    return shown ? shown->text() : std::string();
}

void focus(const std::weak_ptr<kit::TextField>& field) {
    if (auto shown = field.lock()) shown->becomeFirstResponder();
}

}  // namespace

RVChangePasswd::RVChangePasswd(std::shared_ptr<RVLoginService> service) : service(std::move(service)) {}

void RVChangePasswd::registerNib() {
    kit::Nib::registerNib(kNibName, buildScreen);
}

void RVChangePasswd::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    setTitle("密码修改");
    // The members ending in Right hold the frames around the fields, those ending in Left the
    // icons.
    for (const auto& frame : {imageYzmRight, imagePasswdRight, imagePasswdAgainRight}) {
        if (auto shown = frame.lock()) showLoginFrame(*shown);
    }
    for (const auto& field : {txtYanZenMa, txtPasswd, txtPasswdAgain}) {
        if (auto shown = field.lock())
            shown->setDelegate(std::weak_ptr<kit::TextFieldDelegate>(kit::sharedOf(this)));
    }
}

void RVChangePasswd::viewDidAppear(bool animated) {
    RVBaseVC::viewDidAppear(animated);
    logPageStart(*this);
}

void RVChangePasswd::viewDidDisappear(bool animated) {
    RVBaseVC::viewDidDisappear(animated);
    logPageEnd(*this);
}

void RVChangePasswd::textFieldDidBeginEditing(kit::TextField& edited) {
    auto code = txtYanZenMa.lock();
    auto password = txtPasswd.lock();
    auto again = txtPasswdAgain.lock();
    // The three fields are restyled together, so nothing is touched unless all of them exist.
    if (!code || !password || !again) return;
    const std::array<std::shared_ptr<kit::TextField>, 3> fields = {code, password, again};
    const std::array<std::weak_ptr<kit::ImageView>, 3> icons = {imageYzmLeft, imagePasswdLeft,
                                                                imagePasswdAgainLeft};
    const std::array<const char*, 3> iconNames = {"yzm", "passwd", "passwd"};
    // Each field gets its active or idle look by comparing it with the edited one. Editing the
    // code field gives it the icon yzmYes and the other two passwdNo. The arrays are read by one
    // index and must keep the same order.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const bool editing = fields[i].get() == &edited;
        setHighlighted(*fields[i], editing);
        if (auto icon = icons[i].lock())
            icon->setImage(gfx::Image::named(std::string(iconNames[i]) + (editing ? "Yes" : "No")));
    }
    // The edited field loses its hint and the other two get theirs back, which undoes the clearing
    // done when one of them was edited before.
    code->setPlaceholder(code.get() == &edited ? "" : kCodePlaceholder);
    password->setPlaceholder(password.get() == &edited ? "" : kPasswordPlaceholder);
    again->setPlaceholder(again.get() == &edited ? "" : kAgainPlaceholder);
    flipField(kit::sharedOf(&edited));
}

void RVChangePasswd::touchesBegan(const kit::TouchSet&, const kit::Event&) {
    view()->endEditing(true);
}

void RVChangePasswd::onclickChange() {
    const std::string code = textOf(txtYanZenMa);
    const std::string password = textOf(txtPasswd);
    const std::string again = textOf(txtPasswdAgain);
    // Blank fields are refused from the top down, and the focus moves to the field that has to be
    // filled.
    if (code.empty()) {
        showTipAlert("请输入验证码");
        return focus(txtYanZenMa);
    }
    if (password.empty()) {
        showTipAlert("请输入密码");
        return focus(txtPasswd);
    }
    if (again.empty()) {
        showTipAlert("请输入密码");
        return focus(txtPasswdAgain);
    }
    if (password != again) {
        showTipAlert("两次密码不一致");
        // Neither entry is taken as the right one: both are emptied and typing starts again in the
        // first.
        for (const auto& field : {txtPasswd, txtPasswdAgain}) {
            if (auto shown = field.lock()) shown->setText("");
        }
        return focus(txtPasswd);
    }
    // By now the password is not empty and both entries agree. A refusal here leaves the typed
    // texts and the focus as they are.
    if (!isLegalPassword(password)) return showTipAlert("请输入6-16位字符、字母、数字的密码");
    reset(code, password);
}

void RVChangePasswd::reset(const std::string& code, const std::string& password) {
    view()->endEditing(true);
    showLoadingWithMessage(*this);
    // Both callbacks share this strong reference, so the screen and its phone number are still
    // there when the reply comes.
    auto self = kit::sharedOf(this);
    service->getChangePassWordWithCheckCode(
        code, password, phone,
        [self] {
            hideLoading(*self);
            showTipAlert("密码修改成功");
            // The password as the field holds it now. The login screen fills its fields from the
            // stored login when it shows, so it shows once the new one is stored.
            RVLoginModel::recordPasswordReset(self->phone, textOf(self->txtPasswd), [weak = kit::weakOf(self.get())] {
                // This last step holds the screen only weakly: if it is gone once the login has
                // been stored, no navigation controller is found and nothing is popped.
                auto shown = weak.lock();
                if (auto navigation = shown ? shown->navigationController() : nullptr)
                    navigation->popToRootViewController(true);
            });
        },
        [self](const std::optional<std::string>&, const std::optional<std::string>& message) {
            hideLoading(*self);
            showTipAlert(failureText(message));
        });
}

void RVChangePasswd::onclickReGet() {
    showLoadingWithMessage(*this);
    // Held by both callbacks until the reply. Either outcome hides the loading display and shows a
    // tip, while the screen stays open and keeps the texts typed so far.
    auto self = kit::sharedOf(this);
    service->getPassWithMobile(
        phone,
        [self](const std::optional<std::string>& message) {
            hideLoading(*self);
            showTipAlert(failureText(message));
        },
        [self](const std::optional<std::string>&, const std::optional<std::string>& message) {
            hideLoading(*self);
            showTipAlert(failureText(message));
        });
}

}  // namespace ravo
