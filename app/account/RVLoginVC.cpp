#include "account/RVLoginVC.h"

#include "account/RVFindPasswodVC.h"
#include "api/RVLoginService.h"
#include "foundation/ColorHelpers.h"
#include "foundation/NoNetworkAlert.h"
#include "foundation/RVBaseOfLoginTextField.h"
#include "foundation/RVClient.h"
#include "foundation/RVLoginModel.h"
#include "foundation/ViewControllerHUD.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/NavigationController.h"
#include "kit/TextField.h"
#include "kit/Toast.h"

namespace ravo {

RVLoginVC::RVLoginVC() : service(std::make_shared<RVLoginService>()) {}

RVLoginVC::RVLoginVC(Block success, Block cancle) : RVLoginVC() {
    success_ = std::move(success);
    cancle_ = std::move(cancle);
}

void RVLoginVC::showWithController(const std::shared_ptr<kit::ViewController>& controller, Block success,
                                   Block cancle) {
    auto presenter = controller ? controller->navigationController() : nullptr;
    if (!presenter) return;
    auto login = std::make_shared<RVLoginVC>(std::move(success), std::move(cancle));
    auto navigation = std::make_shared<kit::NavigationController>(login);
    navigation->setNavigationBarHidden(false);
    presenter->presentViewController(navigation, true);
}

void RVLoginVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    setTitle("登录");
    auto root = view();
    root->setBackgroundColor(ColorRGBWithString("#f5f5f5"));
    const double width = root->bounds().width();

    LoginName = std::make_shared<RVBaseOfLoginTextField>(kit::Rect(20, 30, width - 40, 44));
    LoginName->setPlaceholder("用户名/手机号");
    PassWord = std::make_shared<RVBaseOfLoginTextField>(kit::Rect(20, 84, width - 40, 44));
    PassWord->setPlaceholder("密码");
    PassWord->setSecureTextEntry(true);
    for (const auto& field : {LoginName, PassWord}) {
        field->setBackgroundColor(gfx::Color::whiteColor());
        field->layer().setBorderColor(ColorRGBWithString("#dddddd"));
        field->layer().setBorderWidth(0.5);
        root->addSubview(field);
    }

    loginButton = std::make_shared<kit::Button>(kit::Rect(20, 148, width - 40, 44));
    loginButton->setTitle("登录", kit::ControlState::Normal);
    loginButton->setBackgroundColor(ColorRGBWithString("#3ba5cc"));
    loginButton->layer().setCornerRadius(4);
    loginButton->addTarget(kit::ControlEvent::TouchUpInside, [weak = kit::weakOf(this)] {
        auto self = weak.lock();
        if (!self) return;
        self->view()->endEditing(true);
        self->loginWithUserName(self->LoginName->text(), self->PassWord->text());
    });
    root->addSubview(loginButton);

    auto findPassword = std::make_shared<kit::Button>(kit::Rect(width - 100, 200, 80, 30));
    findPassword->setTitle("忘记密码", kit::ControlState::Normal);
    findPassword->setTitleColor(ColorRGBWithString("#3ba5cc"), kit::ControlState::Normal);
    findPassword->titleLabel()->setFont(gfx::Font::systemFont(14));
    findPassword->addTarget(kit::ControlEvent::TouchUpInside, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->onclickFindPassword();
    });
    root->addSubview(findPassword);

    setLeftButtonWithTitle("", nullptr, nullptr, nullptr, nullptr, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->ClickBackButton();
    });
}

void RVLoginVC::onclickFindPassword() {
    auto recovery = std::make_shared<RVFindPasswodVC>(service);
    if (auto navigation = navigationController()) navigation->pushViewController(recovery, true);
}

void RVLoginVC::ClickBackButton() {
    dismissViewController(true);
}

void RVLoginVC::loginWithUserName(const std::string& userName, const std::string& password) {
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        return;
    }
    showLoadingWithMessage(*this);
    auto self = kit::sharedOf(this);
    service->loginWithLoginName(
        userName, password,
        [self, userName, password] {
            self->requestUserInfo([self, userName, password] {
                if (self->success_) self->success_();
                RVLoginModel::recordAccountLogin(userName, password);
                self->dismissViewController(true, [self] { hideLoading(*self); });
            });
        },
        [self](const std::optional<std::string>&, const std::optional<std::string>& message) {
            hideLoading(*self);
            kit::Toast::show(message.value_or(""), self->view());
        });
}

void RVLoginVC::unionLoginWithUserCode(const std::string& userCode, const std::string& loginType) {
    auto self = kit::sharedOf(this);
    service->unionLoginWithUserCode(userCode, loginType,
                                    [self, userCode] {
                                        RVLoginModel::recordSocialLogin(userCode);
                                        showLoadingWithMessage(*self);
                                        self->requestUserInfo([self] {
                                            hideLoading(*self);
                                            if (self->success_) self->success_();
                                            self->dismissViewController(true);
                                        });
                                    },
                                    {});
}

void RVLoginVC::requestUserInfo(Block arrived) {
    auto self = kit::sharedOf(this);
    service->UsersInfoWithSuccessBlock(
        std::move(arrived),
        [self](const std::optional<std::string>&, const std::optional<std::string>&) { hideLoading(*self); });
}

}  // namespace ravo
