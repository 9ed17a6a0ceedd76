/*
 * Puts a page's question up as an alert and turns the button the user presses into one Choice for
 * the callback. The dialog is the alert's delegate and owns itself through self_ from show until
 * it is answered. A press and a dismissal both end in the private answer, which empties the
 * callback before calling it, so whichever comes second does nothing.
 */
#include "kit/WebViewDialog.h"

#include <utility>

#include "kit/AlertView.h"
#include "kit/TextField.h"

namespace kit {

std::shared_ptr<WebViewDialog> WebViewDialog::show(const std::string& title, Kind kind,
                                                   const std::string& message, const std::string& defaultText,
                                                   bool offersStop, Answer answer) {
    std::shared_ptr<WebViewDialog> dialog(new WebViewDialog(std::move(answer)));
    dialog->self_ = dialog;
    std::vector<std::string> others;
    if (kind != Kind::Alert) others.push_back(kAcceptTitle);
    if (offersStop) others.push_back(kStopTitle);
    const bool leave = kind == Kind::Leave && message.empty();
    // An alert has a single way out, so its accept title takes the cancel button's place; the
    // other kinds get it as an extra button.
    auto alert = std::make_shared<AlertView>(title, leave ? kLeaveQuestion : message, dialog,
                                             kind == Kind::Alert ? kAcceptTitle : "取消", others);
    if (kind == Kind::Prompt) {
        alert->setAlertViewStyle(AlertViewStyle::PlainTextInput);
        if (auto field = alert->textFieldAtIndex(0)) field->setText(defaultText);
    }
    dialog->alert_ = alert;
    alert->show();
    return dialog;
}

void WebViewDialog::dismiss() {
    if (auto alert = alert_.lock()) alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    answer({});
}

void WebViewDialog::clickedButtonAtIndex(AlertView& alertView, int buttonIndex) {
    Choice choice;
    // Buttons are told apart by title because the stop button's place shifts: it is the first
    // extra button of an alert but the second of a confirm.
    const std::string title = alertView.buttonTitleAtIndex(buttonIndex);
    // Stopping answers as a cancel would.
    choice.accepted = title == kAcceptTitle;
    choice.stopsPage = title == kStopTitle;
    if (auto field = alertView.textFieldAtIndex(0)) choice.text = field->text();
    answer(choice);
}

void WebViewDialog::answer(const Choice& choice) {
    if (auto call = std::exchange(answer_, nullptr)) call(choice);
    // Moving self_ into a local puts off the possible destruction of this object until the
    // function ends, after its last use of a member.
    auto last = std::move(self_);  // goes as the caller returns
}

}  // namespace kit
