// The login screen: the gate, account login, the stored login's prefill and the fields' look.
#include "account/RVLoginVC.h"

#include "account/LoginFieldStyle.h"
#include "account/RVFindPasswodVC.h"
#include "account/RVLogonVC.h"
#include "account/TipAlert.h"
#include "api/RVClient.h"
#include "api/RVHttpResponse.h"
#include "api/RVLoginModel.h"
#include "api/RVLoginService.h"
#include "foundation/ColorHelpers.h"
#include "foundation/EventHooks.h"
#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/NavigationController.h"
#include "kit/TextField.h"
#include "kit/Toast.h"
#include "parts/NoNetworkAlert.h"
#include "parts/RVBaseOfLoginTextField.h"
#include "parts/ViewControllerHUD.h"

namespace ravo {

RVLoginVC::RVLoginVC() : service(std::make_shared<RVLoginService>()) {}

// Delegates to the default constructor, so the service already exists when the two blocks are
// moved in.
RVLoginVC::RVLoginVC(Block success, Block cancle) : RVLoginVC() {
    successBlock = std::move(success);
    cancleBlock = std::move(cancle);
}

void RVLoginVC::showWithController(const std::shared_ptr<kit::ViewController>& controller, Block success,
                                   Block cancle) {
    // Without a controller, or with one outside a navigation stack, there is nothing to present
    // from: the call returns before a screen is made, and neither block is kept or run.
    auto presenter = controller ? controller->navigationController() : nullptr;
    if (!presenter) return;
    auto login = std::make_shared<RVLoginVC>(std::move(success), std::move(cancle));
    // The registration and find-password screens are pushed through navigationController(), so the
    // login screen needs a stack of its own. Without it those two links would do nothing.
    auto navigation = std::make_shared<kit::NavigationController>(login);
    navigation->setNavigationBarHidden(false);
    presenter->presentViewController(navigation, true);
}

void RVLoginVC::viewDidLoad() {
    RVAnalyticsPageVC::viewDidLoad();
    setTitle("登录");
    auto frame = gfx::Image::named("loginKuang@2x");
    if (frame) frame = frame->resizable({1, 1, 0, 0}, gfx::ResizingMode::Stretch);
    for (const auto& weakImage : {imagePasswd, imageUserName}) {
        if (auto image = weakImage.lock()) image->setImage(frame);
    }
    // The fields get a weak delegate because the screen's own view tree holds them; a strong one
    // would keep the screen alive through its own fields.
    const auto delegate = std::weak_ptr<kit::TextFieldDelegate>(kit::sharedOf(this));
    if (auto name = LoginName.lock()) name->setDelegate(delegate);
    if (auto password = loginPassWord.lock()) password->setDelegate(delegate);
    if (auto button = btnLogon.lock()) button->setBackgroundColor(ColorRGBWithString("95deb1"));
    layoutSocialButtons();
    // The bar button belongs to this screen, so its action captures the screen weakly to avoid an
    // ownership cycle.
    setLeftButtonWithTitle("取消", nullptr, nullptr, nullptr, nullptr, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->ClickBackButton();
    });
}

void RVLoginVC::viewWillAppear(bool animated) {
    RVAnalyticsPageVC::viewWillAppear(animated);
    // Runs on each appearance, not just on load, so coming back from registration picks up the row
    // stored there. The row arrives through a callback, and the weak capture lets the screen go
    // away before it does.
    RVLoginModel::fetchFirst([weak = kit::weakOf(this)](std::optional<RVLoginModel> row) {
        auto self = weak.lock();
        // Only a row whose flag is exactly "0" reaches the fields. With no row, or with another
        // value, they keep what they hold; in an accepted row a missing name or password empties
        // its field.
        if (!self || !row || row->isUninLogin() != "0") return;
        if (auto name = self->LoginName.lock()) name->setText(row->loginName().value_or(""));
        if (auto password = self->loginPassWord.lock()) password->setText(row->password().value_or(""));
    });
}

void RVLoginVC::viewDidAppear(bool animated) {
    RVAnalyticsPageVC::viewDidAppear(animated);
    sendViewNameWithName("我的Ravo_登录界面");
}

void RVLoginVC::endEditing() {
    if (auto name = LoginName.lock()) name->resignFirstResponder();
    if (auto password = loginPassWord.lock()) password->resignFirstResponder();
}

void RVLoginVC::touchesBegan(const kit::TouchSet&, const kit::Event&) {
    endEditing();
}

bool RVLoginVC::textFieldShouldReturn(kit::TextField&) {
    endEditing();
    return true;
}

void RVLoginVC::textFieldDidBeginEditing(kit::TextField& field) {
    // Each entry ties a field to its left icon, an image name and its hint. The two hints repeat
    // the texts given to the rows in the interface file, so a change here needs the same change
    // there.
    restyleLoginFields(field, {{LoginName, imageUserNameLeft, "user", "手机号/邮箱"},
                               {loginPassWord, imagePasswdLeft, "passwd", "请输入密码"}});
}

void RVLoginVC::ClickBackButton() {
    dismissViewController(true);
}

// Tests the name before the password and stops at the first empty one, so one tap raises at most
// one alert. A field whose outlet is gone reads as empty and ends in the same alert.
void RVLoginVC::ClickLoginbutton() {
    auto name = LoginName.lock();
    auto password = loginPassWord.lock();
    const std::string userName = name ? name->text() : std::string();
    const std::string typed = password ? password->text() : std::string();
    if (userName.empty()) {
        showTipAlert("请输入手机号码或邮箱");
        return;
    }
    if (typed.empty()) {
        showTipAlert("请输入密码");
        return;
    }
    endEditing();
    loginWithUserName(userName, typed);
}

void RVLoginVC::onlclickLogon() {
    // The pushed screen shares this screen's service object instead of making its own.
    if (auto navigation = navigationController())
        navigation->pushViewController(std::make_shared<RVLogonVC>(service), true);
}

void RVLoginVC::onclickToFindPasswd() {
    if (auto navigation = navigationController())
        navigation->pushViewController(std::make_shared<RVFindPasswodVC>(service), true);
}

// Chains two requests under one loading overlay: the login, then the user's record. Each way out
// must hide the overlay once: a refused login does so in its failure block, a failed record in
// requestUserInfo, and success when the screen has been dismissed.
void RVLoginVC::loginWithUserName(const std::string& userName, const std::string& password) {
    // Tested before the overlay goes up, so the offline return has nothing to hide.
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        return;
    }
    showLoadingWithMessage(*this);
    // The blocks keep the screen alive until the replies are handled (the automatic login holds
    // its screen no other way).
    auto self = kit::sharedOf(this);
    service->loginWithLoginName(
        userName, password,
        [self, userName, password] {
            // The name and password are captured by value at both levels, because the parameters
            // are references that may be gone when the replies arrive.
            self->requestUserInfo([self, userName, password] {
                if (self->successBlock) self->successBlock();
                RVLoginModel::recordAccountLogin(userName, password);
                // The overlay is hidden in the dismissal's completion, so it covers the screen
                // until the animation has ended.
                self->dismissViewController(true, [self] { hideLoading(*self); });
            });
        },
        [self](const std::optional<std::string>&, const std::optional<std::string>& message) {
            hideLoading(*self);
            kit::Toast::show(failureText(message), self->view());
        });
}

void RVLoginVC::unionLoginWithUserCode(const std::string& userCode, const std::string& loginType) {
    auto self = kit::sharedOf(this);
    // No overlay is up while this request runs. It is shown only after acceptance, which is why
    // the empty failure block leaves nothing on screen.
    service->unionLoginWithUserCode(userCode, loginType,
                                    [self, userCode] {
                                        // Stored as soon as the server accepts the account, before
                                        // the user's record is requested; loginWithUserName stores
                                        // its login only after that record has arrived.
                                        RVLoginModel::recordSocialLogin(userCode);
                                        showLoadingWithMessage(*self);
                                        self->requestUserInfo([self] {
                                            hideLoading(*self);
                                            if (self->successBlock) self->successBlock();
                                            self->dismissViewController(true);
                                        });
                                    },
                                    {});
}

// Expects the caller to have shown the overlay. On success `arrived` must hide it; on failure it
// is hidden here and `arrived` never runs.
void RVLoginVC::requestUserInfo(Block arrived) {
    auto self = kit::sharedOf(this);
    service->UsersInfoWithSuccessBlock(std::move(arrived), [self](const std::optional<std::string>& code,
                                                                  const std::optional<std::string>& message) {
        hideLoading(*self);
        // A reply that counts as signed-out ends without a toast; other failures show their text.
        if (!isSignedOutReply(code)) kit::Toast::show(failureText(message), self->view());
    });
}

}  // namespace ravo
