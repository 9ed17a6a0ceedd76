#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/ActionSheet.h"
#include "kit/ActionSheetDelegate.h"
#include "sdk/PaymentOutcome.h"

namespace ravo::shell {

// The sheet a payment stand-in shows in the shell, so that a person (or a tour, by the button
// titles) walks a payment through: "支付" pays, "失败" fails, "取消" cancels. It is its own
// delegate; the overlay window keeps it while it shows.
class OutcomeSheet : public kit::ActionSheet, public kit::ActionSheetDelegate {
public:
    using Choose = std::function<void(sdk::PaymentOutcome)>;

    OutcomeSheet(const std::string& title, Choose choose);

    // Runs before a "支付" choice reaches the payer (the settlement of the payment), then calls on
    // with what the channel reports of it: a refused payment reaches the payer as "失败", one whose
    // settlement went unanswered as pending.
    using BeforePaid = std::function<void(std::function<void(sdk::PaymentOutcome reported)> then)>;

    static std::shared_ptr<OutcomeSheet> show(const std::string& title, Choose choose);
    // A chooser for a stand-in's control that shows a sheet titled `title` for each payment. The
    // app is inactive while the sheet shows, as while the channel's own app is in front.
    static sdk::OutcomeChooser chooser(const std::string& title, BeforePaid beforePaid = {});

    void clickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) override;

    static constexpr const char* kPay = "支付";
    static constexpr const char* kFail = "失败";
    static constexpr const char* kCancel = "取消";

private:
    Choose choose_;
};

}  // namespace ravo::shell
