#pragma once

#include <functional>
#include <memory>
#include <string>

#include "account/RVAnalyticsPageVC.h"
#include "kit/TextFieldDelegate.h"

namespace kit {
class Button;
class ImageView;
class TextField;
class View;
}  // namespace kit

namespace ravo {

class RVBaseOfLoginTextField;
class RVLoginService;

// The app's one login screen, laid out by its interface file "RVLoginVC": account login with a
// login name and a password, four social-account buttons, and links to registration and to the
// find-password screen. Every login fetches the user's record, then runs the caller's success
// block, stores the login for the next launch and closes the screen. The automatic login at
// start-up drives a screen that is never shown.
class RVLoginVC : public RVAnalyticsPageVC, public kit::TextFieldDelegate {
public:
    using Block = std::function<void()>;

    RVLoginVC();
    RVLoginVC(Block success, Block cancle);

    // The login gate: presents a new login screen in its own navigation stack, animated, from
    // `controller`'s navigation controller (nothing without one). `success` runs once the user's
    // record has arrived, before the login is stored and the screen goes; `cancle` never runs.
    static void showWithController(const std::shared_ptr<kit::ViewController>& controller, Block success,
                                   Block cancle);
    static void registerNib();

    // Account login with the name and password as typed. Offline: the "当前暂无网络" alert and
    // nothing sent. A refused login, or a user record that fails after it, shows the failure's
    // message as a toast and the screen stays.
    void loginWithUserName(const std::string& userName, const std::string& password);
    // Social login, sent whatever the network; a refusal shows nothing.
    void unionLoginWithUserCode(const std::string& userCode, const std::string& loginType);

    void ClickBackButton();
    void ClickLoginbutton();
    void onlclickLogon();
    void onclickToFindPasswd();
    // The social buttons, by the sender's tag: 100 QQ, 101 Sina Weibo, 102 Tencent Weibo, 103 WeChat.
    void onclickSocialSNS(const kit::Button& sender);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void touchesBegan(const kit::TouchSet& touches, const kit::Event& event) override;
    bool textFieldShouldReturn(kit::TextField& field) override;
    void textFieldDidBeginEditing(kit::TextField& field) override;

    // Outlets of the interface file.
    std::weak_ptr<kit::ImageView> imagePasswd;
    std::weak_ptr<kit::ImageView> imageUserName;
    std::weak_ptr<kit::ImageView> imageUserNameLeft;
    std::weak_ptr<kit::View> viewUserName;
    std::weak_ptr<kit::View> viewPasswd;
    std::weak_ptr<kit::ImageView> imagePasswdLeft;
    std::weak_ptr<kit::Button> btnLogon;
    std::weak_ptr<kit::View> viewWeChat;
    std::weak_ptr<kit::View> viewQQ;
    std::weak_ptr<kit::View> viewSina;
    std::weak_ptr<kit::View> viewTencent;

    Block successBlock;
    Block cancleBlock;
    std::weak_ptr<RVBaseOfLoginTextField> LoginName;
    std::weak_ptr<kit::TextField> loginPassWord;
    std::shared_ptr<RVLoginService> service;

    // Tags of the social buttons.
    static constexpr long kQQTag = 100;
    static constexpr long kSinaTag = 101;
    static constexpr long kTencentTag = 102;
    static constexpr long kWeChatTag = 103;

private:
    // Places the social buttons the installed apps allow, evenly across the screen.
    void layoutSocialButtons();
    // After an accepted login: the user's record, then `arrived`; a failure hides the overlay and
    // shows its message.
    void requestUserInfo(Block arrived);
    void endEditing();
};

}  // namespace ravo
