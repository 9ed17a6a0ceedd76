#pragma once

#include <memory>
#include <optional>
#include <string>

#include "booking/WebPageHost.h"

namespace ravo {

class RVProductDetailService;

// The web pay host: finishes an existing order on the agency's pages (completing its traveller
// information, paying a whole order or one sub-order), opened from the order screens. It answers
// the pages as the product host does, with its own differences: it stays on the page after a
// sign-in, loads shared pages as they are, has no home button, asks before leaving a booking step
// and routes a finished payment by pay state.
class RVPayVC : public WebPageHost {
public:
    explicit RVPayVC(std::shared_ptr<RVProductDetailService> service);

    // The layout resource "RVPayVC": a web view filling the screen.
    static void registerNib();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Routes a finished payment by the pay state held now.
    void paySuccess() override;
    void ClickNavBackButton();

    static constexpr long kLeaveTag = 100;

protected:
    BridgeRules bridgeRules() const override {
        return {.refusesBlankPage = false, .loadsSharedPages = true, .bankTitleAnyCase = true,
                .breadcrumbOnProducts = false};
    }
    void signInHandOff(const std::string& address) override;
    std::optional<std::string> pendingOrdersBreadcrumb() const override { return GAStr + "_待付款"; }
    void answerAlert(kit::AlertView& alertView, int buttonIndex) override;
    void openGiftCard() override;
};

}  // namespace ravo
