#pragma once

#include <memory>
#include <string>

#include "kit/TextFieldDelegate.h"
#include "parts/RVBaseVC.h"

namespace kit {
class Button;
class ImageView;
class TextField;
class TextView;
class View;
}  // namespace kit

namespace ravo {

class RVLoginService;

// The start of a password recovery, on the login screen's stack: by mobile number (a check code
// by text message, then the reset screen) or by e-mail address (a link by mail; the screen
// stays). One field serves both modes and keeps each mode's text while the other is shown.
class RVFindPasswodVC : public RVBaseVC, public kit::TextFieldDelegate {
public:
    explicit RVFindPasswodVC(std::shared_ptr<RVLoginService> service);

    // The interface file "RVFindPasswodVC": the two mode buttons, the explanation, the field
    // and the find button.
    static void registerNib();

    std::shared_ptr<RVLoginService> service;
    // 0 mobile, 1 e-mail.
    int type = 0;
    std::string phone;
    std::string email;
    std::weak_ptr<kit::TextField> txtUserName;
    std::weak_ptr<kit::ImageView> imageUserNameLeft;
    std::weak_ptr<kit::ImageView> imageUserNameRight;
    std::weak_ptr<kit::Button> btnPhone;
    std::weak_ptr<kit::Button> btnEmail;
    std::weak_ptr<kit::View> viewLine;
    std::weak_ptr<kit::TextView> txtMessage;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void onclickWithPhoneFind();
    void onclickWithEmailFind();
    // Checks the field for the current mode, then asks the server.
    void onclickFindPasswd();

    void textFieldDidBeginEditing(kit::TextField& field) override;
    // Ends editing and puts the mode's placeholder back; the editing colours stay.
    void touchesBegan(const kit::TouchSet& touches, const kit::Event& event) override;

private:
    void switchMode(int mode);
    void findByPhone(const std::string& number);
    void findByEmail(const std::string& address);
};

}  // namespace ravo
