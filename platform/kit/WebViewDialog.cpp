#include "kit/WebViewDialog.h"

#include "kit/AlertView.h"
#include "kit/TextField.h"

namespace kit {

void WebViewDialog::show(Kind kind, const std::string& message, const std::string& defaultText, Answer answer) {
    std::shared_ptr<WebViewDialog> dialog(new WebViewDialog(std::move(answer)));
    dialog->self_ = dialog;
    std::shared_ptr<AlertView> alert =
        kind == Kind::Alert
            ? std::make_shared<AlertView>("", message, dialog, "确定", std::vector<std::string>{})
            : std::make_shared<AlertView>("", message, dialog, "取消", std::vector<std::string>{"确定"});
    if (kind == Kind::Prompt) {
        alert->setAlertViewStyle(AlertViewStyle::PlainTextInput);
        if (auto field = alert->textFieldAtIndex(0)) field->setText(defaultText);
    }
    alert->show();
}

void WebViewDialog::clickedButtonAtIndex(AlertView& alertView, int buttonIndex) {
    const bool accepted = alertView.numberOfButtons() == 1 || buttonIndex != alertView.cancelButtonIndex();
    auto field = alertView.textFieldAtIndex(0);
    if (answer_) answer_(accepted, field ? field->text() : std::string());
    answer_ = nullptr;
    auto last = std::move(self_);  // goes as this call returns
}

}  // namespace kit
