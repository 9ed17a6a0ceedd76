#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/RVBaseVC.h"

namespace kit {
class Button;
class TextField;
class ViewController;
}  // namespace kit

namespace ravo {

class RVLoginService;

// The login screen: a name and a password field and a login button. It signs in through its
// own login service, fetches the user's record, stores the login for the next launch and
// dismisses itself. Also driven without being shown by the automatic login at start-up.
class RVLoginVC : public RVBaseVC {
public:
    using Block = std::function<void()>;

    RVLoginVC();
    RVLoginVC(Block success, Block cancle);

    // The login gate: presents a new login screen in its own navigation stack, animated, from
    // `controller`'s navigation controller. `success` runs once the user's record has arrived;
    // `cancle` is kept but never called.
    static void showWithController(const std::shared_ptr<kit::ViewController>& controller, Block success,
                                   Block cancle);

    // Account login with the name and password as typed. Offline: the "当前暂无网络" alert and
    // nothing sent. A refused login shows its message over the screen.
    void loginWithUserName(const std::string& userName, const std::string& password);
    // Pushes the password recovery with this screen's login service.
    void onclickFindPassword();
    // Social login; a failure does nothing at all.
    void unionLoginWithUserCode(const std::string& userCode, const std::string& loginType);

    void viewDidLoad() override;

    std::shared_ptr<RVLoginService> service;
    std::shared_ptr<kit::TextField> LoginName;
    std::shared_ptr<kit::TextField> PassWord;
    std::shared_ptr<kit::Button> loginButton;

private:
    // After a login: the user's record, then `arrived` (success) or only the overlay hidden.
    void requestUserInfo(Block arrived);
    void ClickBackButton();

    Block success_;
    Block cancle_;
};

}  // namespace ravo
