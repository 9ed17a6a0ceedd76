#pragma once

#include <memory>
#include <optional>
#include <string>

#include "booking/WebPageHost.h"

namespace ravo {

class RVProductDetailService;

// The host of the agency's product and booking pages: the order form, the traveller details and
// the order check, product information pages and the bank's payment page. It carries the session
// into the pages, names each page, asks before an unfinished booking is left, answers the
// pages' markers and shows the order list once an order is paid.
class RVProdcutWebVC : public WebPageHost {
public:
    explicit RVProdcutWebVC(std::shared_ptr<RVProductDetailService> service);

    // Hides the back-to-home button; set before the view loads.
    bool isHidenButton = false;
    void setIsHidenButton(bool hidden) { isHidenButton = hidden; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Creates the web view and loads the start address with the app's page parameters.
    void addLayer();
    void ClickBackHome();
    // Leaves at once on a "familymart" page, asks before an unfinished booking is left, otherwise
    // goes back in the page's history first.
    void bsBackBarClicked() override;
    // Pushes the list of all orders, reloaded from the server, on a later turn.
    void paySuccess() override;

    static constexpr long kLeaveToPendingOrdersTag = 100;
    static constexpr long kLeaveTag = 101;

protected:
    BridgeRules bridgeRules() const override { return {}; }
    void signInHandOff(const std::string& address) override;
    void answerAlert(kit::AlertView& alertView, int buttonIndex) override;
};

}  // namespace ravo
