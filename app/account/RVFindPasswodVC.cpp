/*
 * Starts a password recovery from one text field that serves two modes, mobile and e-mail. The
 * current mode, `type`, indexes the table of icons and texts and decides which check and which
 * request the find button leads to. Switching modes stores the field's text under the old mode and
 * brings back the text of the new one. Each request puts up the loading overlay and takes it down
 * in both of its callbacks. Only a successful mobile request moves on to another screen.
 */
#include "account/RVFindPasswodVC.h"

#include <optional>

#include "account/PageViews.h"
#include "account/RVChangePasswd.h"
#include "account/RecoveryFields.h"
#include "account/TipAlert.h"
#include "api/RVClient.h"
#include "api/RVHttpResponse.h"
#include "api/RVLoginService.h"
#include "foundation/ColorHelpers.h"
#include "foundation/Validators.h"
#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/TextField.h"
#include "kit/TextView.h"
#include "parts/ViewControllerHUD.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVFindPasswodVC";
constexpr const char* kChosen = "#3ba5cc";
constexpr const char* kOther = "#999999";

// What each mode shows: mobile (0), then e-mail (1).
struct Mode {
    const char* icon;
    const char* editingIcon;
    const char* placeholder;
    const char* message;
};
// Indexed directly by `type` and by the argument of switchMode, so the order of the entries must
// stay mobile, then e-mail.
constexpr Mode kModes[] = {
    {"phoneNo", "phoneYes", "请填写注册时用的手机号码",
     "请在下方输入您的手机号码，然后点击'找回密码'，系统将通过短信验证码发送至您的手机。（24小时有效）"},
    {"emailNo", "emaiYes", "请填写注册时用的邮箱",
     "请在下方输入您的邮箱地址，然后点击'找回密码'，系统将通过邮件发送安全连接至您的邮箱。（24小时有效）"},
};

// Created with zero width at x 0; viewDidLoad gives the button its place and width once the two
// halves are worked out.
std::shared_ptr<kit::Button> modeButton(kit::View& root, const char* title) {
    auto button = std::make_shared<kit::Button>(kit::Rect(0, 0, 0, 44), kit::ButtonType::Custom);
    button->setTitle(title, kit::ControlState::Normal);
    button->setTitleColor(ColorRGBWithString(kOther), kit::ControlState::Normal);
    button->setBackgroundColor(gfx::Color::whiteColor());
    root.addSubview(button);
    return button;
}

kit::Nib::Objects buildScreen(const std::shared_ptr<kit::Object>& owner) {
    const kit::Rect screen = kit::Screen::bounds();
    const double width = screen.width();
    auto root = std::make_shared<kit::View>(screen);
    root->setBackgroundColor(ColorRGBWithString("#f5f5f5"));
    auto recovery = std::dynamic_pointer_cast<RVFindPasswodVC>(owner);
    // The button actions hold the screen weakly. The screen keeps its views and the views keep
    // their actions, so a strong reference here would close a cycle and the screen would never be
    // freed.
    const std::weak_ptr<RVFindPasswodVC> weak = recovery;

    auto phoneButton = modeButton(*root, "手机找回");
    auto emailButton = modeButton(*root, "邮箱找回");
    auto line = std::make_shared<kit::View>(kit::Rect(0, 10, 0.5, 24));
    line->setBackgroundColor(ColorRGBWithString("#dddddd"));
    root->addSubview(line);

    auto message = std::make_shared<kit::TextView>(kit::Rect(15, 54, width - 30, 66));
    message->setEditable(false);
    message->setBackgroundColor(gfx::Color::clear());
    message->setFont(gfx::Font::systemFont(13));
    message->setTextColor(ColorRGBWithString("#666666"));
    message->setText(kModes[0].message);
    root->addSubview(message);

    // Built with the mobile entry because `type` starts at 0; the message above is taken from the
    // same entry.
    const FramedField parts =
        addFramedField(*root, kit::Rect(15, 130, width - 30, 44), kModes[0].icon, kModes[0].placeholder);
    auto find = addBlueButton(*root, kit::Rect(15, 194, width - 30, 44), "找回密码");

    phoneButton->addTarget(kit::ControlEvent::TouchUpInside, [weak] {
        if (auto self = weak.lock()) self->onclickWithPhoneFind();
    });
    emailButton->addTarget(kit::ControlEvent::TouchUpInside, [weak] {
        if (auto self = weak.lock()) self->onclickWithEmailFind();
    });
    find->addTarget(kit::ControlEvent::TouchUpInside, [weak] {
        if (auto self = weak.lock()) self->onclickFindPasswd();
    });
    if (recovery) {
        recovery->btnPhone = phoneButton;
        recovery->btnEmail = emailButton;
        recovery->viewLine = line;
        recovery->txtMessage = message;
        recovery->txtUserName = parts.field;
        recovery->imageUserNameLeft = parts.icon;
        // This outlet takes the frame around the field, not a second icon; viewDidLoad passes it
        // on to showLoginFrame.
        recovery->imageUserNameRight = parts.frame;
    }
    return {root};
}

void setTitleColour(const std::weak_ptr<kit::Button>& button, const char* colour) {
    if (auto shown = button.lock())
        shown->setTitleColor(ColorRGBWithString(colour), kit::ControlState::Normal);
}

// Moves a view sideways and keeps its vertical position and height. Without a width the present
// one stays, which is how the dividing line keeps its 0.5.
void setFrameX(const std::weak_ptr<kit::View>& view, double x, std::optional<double> width) {
    auto shown = view.lock();
    if (!shown) return;
    kit::Rect frame = shown->frame();
    frame.origin.x = x;
    if (width) frame.size.width = *width;
    shown->setFrame(frame);
}

}  // namespace

RVFindPasswodVC::RVFindPasswodVC(std::shared_ptr<RVLoginService> service) : service(std::move(service)) {}

void RVFindPasswodVC::registerNib() {
    kit::Nib::registerNib(kNibName, buildScreen);
}

void RVFindPasswodVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    setTitle("找回密码");
    if (auto frame = imageUserNameRight.lock()) showLoginFrame(*frame);
    if (auto field = txtUserName.lock())
        field->setDelegate(std::weak_ptr<kit::TextFieldDelegate>(kit::sharedOf(this)));
    // Both mode buttons are built in the unselected colour, so only the mobile one needs
    // recolouring to match the starting mode.
    setTitleColour(btnPhone, kChosen);
    // Splits the width evenly: at 320 the mobile button covers 0 to 160, the e-mail button 160 to
    // 320, and the line stands at 160.
    const double width = kit::Screen::applicationFrame().width();
    setFrameX(btnPhone, 0, width / 2);
    setFrameX(btnEmail, width / 2, width / 2);
    setFrameX(viewLine, width / 2, std::nullopt);
}

void RVFindPasswodVC::viewDidAppear(bool animated) {
    RVBaseVC::viewDidAppear(animated);
    logPageStart(*this);
}

void RVFindPasswodVC::viewDidDisappear(bool animated) {
    RVBaseVC::viewDidDisappear(animated);
    logPageEnd(*this);
}

void RVFindPasswodVC::onclickWithPhoneFind() {
    switchMode(0);
}

void RVFindPasswodVC::onclickWithEmailFind() {
    switchMode(1);
}

// Takes 0 or 1 only, as the value indexes kModes unchecked. Tapping the mode already shown skips
// the text swap but still resets the icon, highlight and placeholder.
void RVFindPasswodVC::switchMode(int mode) {
    auto field = txtUserName.lock();
    if (!field) return;
    // The old mode's text must be saved before the field is overwritten. With `type` 0 and "138"
    // typed, a tap on e-mail stores "138" in `phone` and shows `email`, empty at first; tapping
    // back stores the address and restores "138".
    if (mode != type) {
        (type == 1 ? email : phone) = field->text();
        field->setText(mode == 1 ? email : phone);
    }
    const Mode& shown = kModes[mode];
    if (auto icon = imageUserNameLeft.lock()) icon->setImage(gfx::Image::named(shown.icon));
    setHighlighted(*field, false);
    field->setPlaceholder(shown.placeholder);
    if (auto message = txtMessage.lock()) message->setText(shown.message);
    setTitleColour(btnPhone, mode == 0 ? kChosen : kOther);
    setTitleColour(btnEmail, mode == 1 ? kChosen : kOther);
    // Set last, because the swap above still needs the old mode to know where the typed text
    // belongs.
    type = mode;
}

// The placeholder is blanked for the time of editing; touchesBegan or switchMode puts it back.
void RVFindPasswodVC::textFieldDidBeginEditing(kit::TextField& field) {
    if (auto icon = imageUserNameLeft.lock()) icon->setImage(gfx::Image::named(kModes[type].editingIcon));
    field.setPlaceholder("");
    setHighlighted(field, true);
    flipField(kit::sharedOf(&field));
}

// The editing icon and highlight stay after this, until switchMode resets them.
void RVFindPasswodVC::touchesBegan(const kit::TouchSet&, const kit::Event&) {
    view()->endEditing(true);
    if (auto field = txtUserName.lock()) field->setPlaceholder(kModes[type].placeholder);
}

// Reads the field itself, since `phone` and `email` are updated only on a mode switch and may lag
// behind what is typed. A missing field counts as empty text and ends in the "please enter" tip.
void RVFindPasswodVC::onclickFindPasswd() {
    auto field = txtUserName.lock();
    const std::string text = field ? field->text() : std::string();
    if (type == 0) {
        findByPhone(text);
    } else {
        findByEmail(text);
    }
}

// The checks run from cheapest to costliest and stop at the first failure with a single tip, so
// the overlay appears only when a request really goes out.
void RVFindPasswodVC::findByPhone(const std::string& number) {
    if (number.empty()) return showTipAlert("请输入手机号码");
    if (!isLegalPhoneNumber(number)) return showTipAlert("请输入正确的手机号码");
    if (!RVClient::shareInstance()->isNetworkActive()) return showTipAlert("当前暂无网络");
    showLoadingWithMessage(*this);
    auto self = kit::sharedOf(this);
    service->getPassWithMobile(
        number,
        [self, number](const std::optional<std::string>&) {
            hideLoading(*self);
            showTipAlert("发送成功");
            auto reset = std::make_shared<RVChangePasswd>(self->service);
            // Uses the number captured when the request was sent, so editing the field while
            // waiting cannot send the reset screen a different one. It is set before the push, so
            // the new screen has it from the start.
            reset->phone = number;
            if (auto navigation = self->navigationController()) navigation->pushViewController(reset, true);
        },
        [self](const std::optional<std::string>&, const std::optional<std::string>& message) {
            showTipAlert(failureText(message));
            hideLoading(*self);
        });
}

// Same order of checks as for the number, but success only shows the confirmation text handed to
// the callback, without opening another screen.
void RVFindPasswodVC::findByEmail(const std::string& address) {
    if (address.empty()) return showTipAlert("请输入邮箱地址");
    if (!isLegalEmailAddress(address)) return showTipAlert("请输入正确的邮箱地址");
    if (!RVClient::shareInstance()->isNetworkActive()) return showTipAlert("当前暂无网络");
    showLoadingWithMessage(*this);
    auto self = kit::sharedOf(this);
    service->PassWithEmailAddress(
        address,
        [self](const std::string& confirmation) {
            hideLoading(*self);
            showTipAlert(confirmation);
        },
        [self](const std::optional<std::string>&, const std::optional<std::string>& message) {
            showTipAlert(failureText(message));
            hideLoading(*self);
        });
}

}  // namespace ravo
