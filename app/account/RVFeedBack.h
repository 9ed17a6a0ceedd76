#pragma once

#include <memory>
#include <string>

#include "kit/TextFieldDelegate.h"
#include "kit/TextViewDelegate.h"
#include "parts/RVBaseVC.h"

namespace kit {
class PlaceholderTextView;
class TextField;
class TextView;
}  // namespace kit

namespace ravo {

class RVMyHomeService;

// The feedback form, laid out by the interface file "RVFeedBack": a free-text opinion and an
// optional contact (e-mail address or mobile number), sent with the user id when one is
// signed in.
class RVFeedBack : public RVBaseVC, public kit::TextFieldDelegate, public kit::TextViewDelegate {
public:
    explicit RVFeedBack(std::shared_ptr<RVMyHomeService> service);
    static void registerNib();

    // The "提交" bar button.
    void onclickSend();
    // Whether the text holds none of the characters the form refuses.
    static bool checkChar(const std::string& text);

    void viewDidLoad() override;
    void touchesBegan(const kit::TouchSet& touches, const kit::Event& event) override;
    void textFieldDidBeginEditing(kit::TextField& field) override;
    void textViewDidBeginEditing(kit::TextView& textView) override;

    std::shared_ptr<RVMyHomeService> service;
    // Outlets of the interface file.
    std::weak_ptr<kit::PlaceholderTextView> txtContent;
    std::weak_ptr<kit::TextField> txtEmail;
    std::weak_ptr<kit::TextView> txtTop;
    std::weak_ptr<kit::TextView> txtBottom;

private:
    void endEditing();
    // The two inputs' borders: the one being edited thick and orange, the other thin and grey.
    void highlightInputs(bool contentActive);
};

}  // namespace ravo
