// The registration screen's interface file: three typed rows, the invite-code line, the consent
// box with the terms link, and the register button.
#include "account/AccountNibViews.h"
#include "account/RVLogonVC.h"
#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/TextField.h"

namespace ravo {

namespace {

std::shared_ptr<kit::TextField> passwordField() {
    auto field = std::make_shared<kit::TextField>();
    field->setSecureTextEntry(true);
    return field;
}

// Builds the whole tree in code and hands back the root. Rows share a 20-point side margin: on a
// 320-point screen each is 280 wide. The typed rows are 44 high with a gap of 10, so they start at
// 20, 74 and 128; a row that grows or is added means moving every fixed y below it.
kit::Nib::Objects build(const std::shared_ptr<kit::Object>& owner) {
    const double width = kit::Screen::bounds().width();
    auto root = std::make_shared<kit::View>(kit::Screen::bounds());
    root->setBackgroundColor(ColorRGBWithString("#f5f5f5"));
    auto logon = std::dynamic_pointer_cast<RVLogonVC>(owner);

    auto mobile = std::make_shared<kit::TextField>();
    mobile->setKeyboardType(kit::KeyboardType::NumberPad);
    const auto mobileRow = nibFieldRow(kit::Rect(20, 20, width - 40, 44), "userNo", mobile, "请填写正确手机号");
    auto password = passwordField();
    const auto passwordRow = nibFieldRow(kit::Rect(20, 74, width - 40, 44), "passwdNo", password, RVLogonVC::kPasswordHint);
    auto again = passwordField();
    const auto againRow = nibFieldRow(kit::Rect(20, 128, width - 40, 44), "passwdNo", again, RVLogonVC::kPasswordHint);
    for (const auto& row : {mobileRow.row, passwordRow.row, againRow.row}) root->addSubview(row);

    auto invite = nibLabel(kit::Rect(20, 184, width - 40, 30), "门店邀请码", 15, "#3ba5cc");
    // Labels ignore touches by default, and this one is the line that opens the invite-code alert,
    // so touches have to be switched on.
    invite->setUserInteractionEnabled(true);
    root->addSubview(invite);

    auto box = std::make_shared<kit::Button>(kit::Rect(20, 226, 20, 20));
    // The box starts with the selected picture because isAgree starts as true; change one and the
    // other must follow.
    box->setBackgroundImage(gfx::Image::named("icon_yinshi_select"), kit::ControlState::Normal);
    root->addSubview(box);
    root->addSubview(nibLabel(kit::Rect(46, 226, 100, 20), "我已阅读并同意", 13, "#666666"));
    auto terms = nibButton(kit::Rect(136, 221, 170, 30), "《使用条款和隐私政策》", 13, "#3ba5cc");
    terms->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::Left);
    root->addSubview(terms);

    auto registration = nibButton(kit::Rect(20, 266, width - 40, 44), "注册", 18, "#ffffff");
    registration->setBackgroundColor(ColorRGBWithString("#ff6600"));
    registration->layer().setCornerRadius(4);
    root->addSubview(registration);

    // With an owner of another class the views are still built, but no outlet is filled and no
    // action attached. The outlets are weak: the view tree under root owns the views, so each must
    // be added to it before this function returns.
    if (logon) {
        logon->txtUserName = mobile;
        logon->imageUserNameLeft = mobileRow.icon;
        logon->imageUserNameRight = mobileRow.frameImage;
        logon->txtPasswd = password;
        logon->imagePasswdLeft = passwordRow.icon;
        logon->imagePasswdRight = passwordRow.frameImage;
        logon->txtPasswdAgain = again;
        logon->imagePasswdAgainLeft = againRow.icon;
        logon->imagePasswdAgainRight = againRow.frameImage;
        logon->lblInviteCode = invite;
        logon->btnLogon = registration;
        // The handler needs the button that was tapped, so this action is written out and passes
        // the sender on. The cast holds because the action is attached to a kit::Button. The weak
        // capture avoids a cycle, since the button belongs to the view tree of the very screen it
        // calls.
        box->addTarget(kit::ControlEvent::TouchUpInside, [weak = std::weak_ptr(logon)](kit::Control& sender) {
            if (auto self = weak.lock()) self->onclickAgreeYinShi(static_cast<kit::Button&>(sender));
        });
        terms->addTarget(kit::ControlEvent::TouchUpInside, weakAction(logon, &RVLogonVC::onclickReadYinShi));
        registration->addTarget(kit::ControlEvent::TouchUpInside, weakAction(logon, &RVLogonVC::onclickLogon));
    }
    return kit::Nib::Objects{root};
}

}  // namespace

void RVLogonVC::registerNib() {
    // The name is the key under which the builder is stored, so registration has to come before
    // the first screen that loads its views by that name.
    kit::Nib::registerNib("RVLogonVC", build);
}

}  // namespace ravo
