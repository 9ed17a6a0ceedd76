/*
 * Turns a tap on a sheet button into a payment outcome and delivers it once. For a payment
 * control, it also makes the app inactive while the sheet is up and can run a settlement step
 * before a paid outcome is passed on.
 */
#include "shell/OutcomeSheet.h"

#include "kit/Application.h"
#include "kit/Window.h"

namespace ravo::shell {

OutcomeSheet::OutcomeSheet(const std::string& title, Choose choose)
    : kit::ActionSheet(title, {}, kCancel, {}, {kPay, kFail}), choose_(std::move(choose)) {}

std::shared_ptr<OutcomeSheet> OutcomeSheet::show(const std::string& title, Choose choose) {
    auto sheet = std::make_shared<OutcomeSheet>(title, std::move(choose));
    // Done here, not in the constructor, because a weak pointer to the sheet needs its shared
    // owner to exist; a strong one would make the sheet own itself.
    sheet->setDelegate(std::weak_ptr<kit::ActionSheetDelegate>(sheet));
    sheet->showInView(kit::Application::shared().keyWindow());
    return sheet;
}

sdk::OutcomeChooser OutcomeSheet::chooser(const std::string& title, BeforePaid beforePaid) {
    return [title, beforePaid](std::function<void(sdk::PaymentOutcome)> choose) {
        // The channel is another app: the phone leaves this one and comes back once the channel
        // is done, its payment settled.
        kit::Application::shared().resignActive();
        auto back = [choose](sdk::PaymentOutcome outcome) {
            // The app is active again before the payer hears the outcome.
            kit::Application::shared().becomeActive();
            choose(outcome);
        };
        show(title, [beforePaid, back](sdk::PaymentOutcome outcome) {
            if (outcome != sdk::PaymentOutcome::Paid || !beforePaid) {
                back(outcome);
                return;
            }
            beforePaid(back);
        });
    };
}

void OutcomeSheet::clickedButtonAtIndex(kit::ActionSheet&, int buttonIndex) {
    if (!choose_) return;
    const auto title = buttonTitleAtIndex(buttonIndex);
    const auto outcome = title == kPay    ? sdk::PaymentOutcome::Paid
                         : title == kFail ? sdk::PaymentOutcome::Failed
                                          : sdk::PaymentOutcome::Cancelled;
    // Emptied before the call, so a second click, even one arriving during the callback, finds
    // nothing to run.
    auto choose = std::move(choose_);
    choose_ = nullptr;
    choose(outcome);
}

}  // namespace ravo::shell
