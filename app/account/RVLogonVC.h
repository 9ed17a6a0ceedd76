#pragma once

#include <memory>
#include <string>

#include "account/RVAnalyticsPageVC.h"
#include "kit/AlertViewDelegate.h"
#include "kit/TextFieldDelegate.h"

namespace kit {
class Button;
class ImageView;
class Label;
class TextField;
}  // namespace kit

namespace ravo {

class RVLoginService;

// Registration, pushed from the login screen on its service and laid out by the interface file
// "RVLogonVC": a mobile number, a password typed twice, an optional store invite code and the
// consent box with its terms page. A registration does not sign in: it stores the mobile number
// and password as the last login and returns to the login screen, which fills them in.
class RVLogonVC : public RVAnalyticsPageVC, public kit::TextFieldDelegate, public kit::AlertViewDelegate {
public:
    explicit RVLogonVC(std::shared_ptr<RVLoginService> service);
    static void registerNib();

    // The register button: the checks, then the registration.
    void onclickLogon();
    // A tap on the invite-code line: the alert that asks for the code.
    void tap();
    void onclickReadYinShi();
    void onclickAgreeYinShi(kit::Button& sender);
    // The invite-code alert: "确定" checks a typed code with the server, an empty one resets it.
    void clickedButtonAtIndex(kit::AlertView& alertView, int buttonIndex) override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void touchesBegan(const kit::TouchSet& touches, const kit::Event& event) override;
    void textFieldDidBeginEditing(kit::TextField& field) override;

    // The password fields' placeholder while another field is edited.
    static constexpr const char* kPasswordHint = "6-16位字符、字母、数字";

    bool isAgree = true;
    std::string inviteCode;
    std::shared_ptr<RVLoginService> service;

    // Outlets of the interface file.
    std::weak_ptr<kit::TextField> txtUserName;
    std::weak_ptr<kit::ImageView> imageUserNameLeft;
    std::weak_ptr<kit::ImageView> imageUserNameRight;
    std::weak_ptr<kit::TextField> txtPasswd;
    std::weak_ptr<kit::ImageView> imagePasswdLeft;
    std::weak_ptr<kit::ImageView> imagePasswdRight;
    std::weak_ptr<kit::TextField> txtPasswdAgain;
    std::weak_ptr<kit::ImageView> imagePasswdAgainLeft;
    std::weak_ptr<kit::ImageView> imagePasswdAgainRight;
    std::weak_ptr<kit::Label> lblInviteCode;
    std::weak_ptr<kit::Button> btnLogon;

private:
    void endEditing();
    void checkInviteCode(const std::string& code);
    void registered(const std::string& mobile, const std::string& password);
};

}  // namespace ravo
