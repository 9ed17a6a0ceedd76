#pragma once

#include <memory>
#include <string>

#include "kit/TextFieldDelegate.h"
#include "parts/RVBaseVC.h"

namespace kit {
class ImageView;
class TextField;
}  // namespace kit

namespace ravo {

class RVLoginService;

// The end of a recovery by mobile number: the check code and the new password twice. A reset
// stores the new login for the login screen and the next start (nobody is signed in by it) and
// returns to the root of the stack. The password fields hide what is typed.
class RVChangePasswd : public RVBaseVC, public kit::TextFieldDelegate {
public:
    explicit RVChangePasswd(std::shared_ptr<RVLoginService> service);

    // The interface file "RVChangePasswd": the three fields and the two buttons.
    static void registerNib();

    std::shared_ptr<RVLoginService> service;
    // The mobile number the recovery screen asked a code for.
    std::string phone;
    std::weak_ptr<kit::TextField> txtYanZenMa;
    std::weak_ptr<kit::TextField> txtPasswd;
    std::weak_ptr<kit::TextField> txtPasswdAgain;
    std::weak_ptr<kit::ImageView> imageYzmLeft;
    std::weak_ptr<kit::ImageView> imagePasswdLeft;
    std::weak_ptr<kit::ImageView> imagePasswdAgainLeft;
    std::weak_ptr<kit::ImageView> imageYzmRight;
    std::weak_ptr<kit::ImageView> imagePasswdRight;
    std::weak_ptr<kit::ImageView> imagePasswdAgainRight;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Checks the fields in order (the first failure is shown and acted on), then resets.
    void onclickChange();
    // A new code for `phone`, at once and without a test.
    void onclickReGet();

    void textFieldDidBeginEditing(kit::TextField& field) override;
    void touchesBegan(const kit::TouchSet& touches, const kit::Event& event) override;

private:
    void reset(const std::string& code, const std::string& password);
};

}  // namespace ravo
