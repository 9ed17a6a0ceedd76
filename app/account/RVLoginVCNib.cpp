// The login screen's interface file: the two typed rows, the login button, the registration and
// find-password links and the four social buttons under their caption.
#include <vector>

#include "account/AccountNibViews.h"
#include "account/RVLoginVC.h"
#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "parts/RVBaseOfLoginTextField.h"

namespace ravo {

namespace {

// Size and top edge shared by the four social buttons. They must stay equally wide, since
// layoutSocialButtons measures one of them and spaces all by that width.
constexpr double kSocialWidth = 60;
constexpr double kSocialHeight = 80;
constexpr double kSocialTop = 330;

// What differs between the social buttons. The tag is what onclickSocialSNS switches on to pick
// the platform.
struct SocialButton {
    long tag;
    const char* title;
    const char* icon;
};
// The order matters: build() hands the views to the outlets by position, 0 to viewWeChat, 1 to
// viewQQ, 2 to viewSina, 3 to viewTencent. Reordering the rows alone would make
// layoutSocialButtons hide the wrong button. The tags' own order plays no part.
const SocialButton kSocialButtons[] = {{RVLoginVC::kWeChatTag, "微信", "icon_login_wechat"},
                                       {RVLoginVC::kQQTag, "QQ", "icon_login_qq"},
                                       {RVLoginVC::kSinaTag, "新浪微博", "icon_login_sina"},
                                       {RVLoginVC::kTencentTag, "腾讯微博", "icon_login_tencent"}};

// A social button: its icon over its title, the whole view taking the tap.
std::shared_ptr<kit::View> socialView(const SocialButton& entry, const std::shared_ptr<RVLoginVC>& owner) {
    // All four start at x 0, on top of each other; layoutSocialButtons later sets x and keeps the
    // top and size given here.
    auto view = std::make_shared<kit::View>(kit::Rect(0, kSocialTop, kSocialWidth, kSocialHeight));
    auto button = std::make_shared<kit::Button>(kit::Rect(0, 0, kSocialWidth, kSocialHeight));
    // The tag goes on the button, not on the surrounding view, because the button is the sender
    // the tap handler receives.
    button->setTag(entry.tag);
    auto icon = std::make_shared<kit::ImageView>(gfx::Image::named(entry.icon));
    // Centred across the button: (60 - 48) / 2 = 6. The title starts at 54, 6 below the icon, and
    // ends at 74 of the 80 available.
    icon->setFrame(kit::Rect(6, 0, 48, 48));
    button->addSubview(icon);
    auto title = nibLabel(kit::Rect(0, 54, kSocialWidth, 20), entry.title, 12, "#666666");
    title->setTextAlignment(gfx::TextAlignment::Center);
    button->addSubview(title);
    // The screen's view tree holds this button, so a strong capture of the screen would form a
    // cycle. When the view is built without a login screen, the lock fails and a tap does nothing.
    button->addTarget(kit::ControlEvent::TouchUpInside, [weak = std::weak_ptr(owner)](kit::Control& sender) {
        // The cast relies on this action being attached to a kit::Button and nothing else.
        if (auto self = weak.lock()) self->onclickSocialSNS(static_cast<const kit::Button&>(sender));
    });
    view->addSubview(button);
    return view;
}

// Builds the whole view tree first and connects it to the screen last, once every view exists.
kit::Nib::Objects build(const std::shared_ptr<kit::Object>& owner) {
    // Frames are worked out from the screen's width with 20 at either side. At a width of 320 the
    // rows are 280 wide, and the find-password link runs from 200 to 300.
    const double width = kit::Screen::bounds().width();
    auto root = std::make_shared<kit::View>(kit::Screen::bounds());
    root->setBackgroundColor(ColorRGBWithString("#f5f5f5"));
    // Null when the owner is not a login screen; the views are still built, but without outlets
    // and without working actions.
    auto login = std::dynamic_pointer_cast<RVLoginVC>(owner);

    auto name = std::make_shared<RVBaseOfLoginTextField>();
    name->setKeyboardType(kit::KeyboardType::EmailAddress);
    const auto nameRow = nibFieldRow(kit::Rect(20, 30, width - 40, 44), "userNo", name, "手机号/邮箱");
    auto password = std::make_shared<kit::TextField>();
    password->setSecureTextEntry(true);
    const auto passwordRow = nibFieldRow(kit::Rect(20, 86, width - 40, 44), "passwdNo", password, "请输入密码");
    root->addSubview(nameRow.row);
    root->addSubview(passwordRow.row);

    auto loginButton = nibButton(kit::Rect(20, 150, width - 40, 44), "登录", 18, "#ffffff");
    loginButton->layer().setCornerRadius(4);
    root->addSubview(loginButton);
    auto registration = nibButton(kit::Rect(20, 204, 80, 30), "注册", 15, "#3ba5cc");
    registration->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::Left);
    root->addSubview(registration);
    auto findPassword = nibButton(kit::Rect(width - 120, 204, 100, 30), "忘记密码", 15, "#3ba5cc");
    findPassword->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::Right);
    root->addSubview(findPassword);

    // Placed relative to the social buttons: its top is 330 - 44 = 286 and its bottom 306, which
    // leaves 24 above them.
    auto caption = nibLabel(kit::Rect(0, kSocialTop - 44, width, 20), "使用第三方账号登录", 13, "#999999");
    caption->setTextAlignment(gfx::TextAlignment::Center);
    root->addSubview(caption);
    std::vector<std::shared_ptr<kit::View>> social;
    for (const SocialButton& entry : kSocialButtons) {
        social.push_back(socialView(entry, login));
        root->addSubview(social.back());
    }

    if (login) {
        // The outlets are weak and keep nothing alive. After this function returns the views live
        // through the tree under root, so a view given to an outlet must also be placed in that
        // tree.
        login->viewUserName = nameRow.row;
        login->imageUserName = nameRow.frameImage;
        login->imageUserNameLeft = nameRow.icon;
        login->LoginName = name;
        login->viewPasswd = passwordRow.row;
        login->imagePasswd = passwordRow.frameImage;
        login->imagePasswdLeft = passwordRow.icon;
        login->loginPassWord = password;
        login->btnLogon = loginButton;
        login->viewWeChat = social[0];
        login->viewQQ = social[1];
        login->viewSina = social[2];
        login->viewTencent = social[3];
        loginButton->addTarget(kit::ControlEvent::TouchUpInside, weakAction(login, &RVLoginVC::ClickLoginbutton));
        registration->addTarget(kit::ControlEvent::TouchUpInside, weakAction(login, &RVLoginVC::onlclickLogon));
        findPassword->addTarget(kit::ControlEvent::TouchUpInside,
                                weakAction(login, &RVLoginVC::onclickToFindPasswd));
    }
    return kit::Nib::Objects{root};
}

}  // namespace

void RVLoginVC::registerNib() {
    // The name has to stay equal to the one the screen is laid out by.
    kit::Nib::registerNib("RVLoginVC", build);
}

}  // namespace ravo
