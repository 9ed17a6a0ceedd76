#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "orders/OrderScreen.h"
#include "sys/NotificationCenter.h"

namespace kit {
class Button;
class TableView;
}  // namespace kit

namespace ravo {

class RVMyHomeService;
class RVProductDetailService;
struct RVOrderDetail;
class RVStepFollow;
struct SpecialSalePayment;

// One order of the signed-in user (the service's `order`): the progress bar, the contact and
// order rows, the one action the order allows (comment, cancel, complete the travellers, pay),
// the product row and the call button. The detail is loaded into the service's `orderDetail`,
// where the screens opened from here read it, and loaded again whenever the screen shows again
// or the app comes back while it shows (from a payment channel, say): what the order allows is
// always what the server says now.
class RVOrderDetailVC : public OrderScreen, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit RVOrderDetailVC(std::shared_ptr<RVMyHomeService> service);

    static void registerNib();

    std::shared_ptr<RVMyHomeService> service;
    std::shared_ptr<RVStepFollow> stepView;
    std::weak_ptr<kit::TableView> tableView;
    std::shared_ptr<kit::Button> PhoneButton;
    // The nine row texts of the loaded detail.
    std::vector<std::string> detaillList;

    // Fetches the detail (offline: the alert, nothing sent); also the retry overlay's action.
    void loadData();
    void ClickCallButton();
    // What the rows' action button does, by its title.
    void buttonTapped(const std::string& title);
    // "完善信息": the web pages that complete the order's travellers.
    void completeTravellers();
    // "立即支付": the sub-order list, the special-sale sheet or the web payment host.
    void payOrder();
    // The choice made in the special-sale payment sheet.
    void ClickIndex(std::uint64_t index);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

    // The row texts of a detail, in row order: the order's amount (its total from the order
    // list, when known) before what is still to pay, the detail's own "PrepayMent".
    static std::vector<std::string> rowTexts(const RVOrderDetail& detail, const std::string& orderTotal = {});

private:
    void push(const std::shared_ptr<RVBaseVC>& screen, const std::string& page);
    // The order as the special-sale sheet pays it.
    SpecialSalePayment specialSalePayment() const;
    // The web pay host on `payService`'s address, titled and named `title`.
    void openPayHost(const std::shared_ptr<RVProductDetailService>& payService, const std::string& title);
    void openProduct();

    bool shownBefore_ = false;
    sys::ObserverToken returnObserver_;
};

}  // namespace ravo
