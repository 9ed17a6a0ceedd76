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
class TableView;
}

namespace ravo {

class RVMyHomeService;

// The sub-orders of the service's `orderDetail` ("支付清单"): each with its code, amount and
// state, the unpaid ones with a pay button that opens the web payment host on the sub-order.
// Payments reported back ("PayExcreteSuccess", "payDaijinkaSuccess") reload the order from the
// server, whose states the rows then show; once all are paid the topmost order list shows page 1
// of all orders again. It listens only while it exists.
class RVOrderSubListVC : public OrderScreen, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit RVOrderSubListVC(std::shared_ptr<RVMyHomeService> service);

    static void registerNib();

    std::weak_ptr<kit::TableView> tableView;
    // The three texts of each sub-order.
    std::vector<std::vector<std::string>> dataArray;
    std::shared_ptr<RVMyHomeService> service;
    // The sub-order whose payment was started last.
    std::uint64_t selectIndex = 0;

    void initWithData();
    void payMehotd(std::uint64_t index);
    // The number marked paid, plus one.
    std::uint64_t payCounts1() const;
    // A payment page or the gift card reported a payment.
    void paySuccess();
    // The web pay page of a sub-order.
    std::string payAddress(std::uint64_t index) const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;

private:
    // After a reported payment: reloads the order, then shows it as the server has it.
    void paymentReported();
    // Redraws the reloaded order, or returns to the order list once all parts are paid.
    void showReloadedOrder();
    std::uint64_t subOrderCount() const;

    sys::ObserverToken excreteObserver_;
    sys::ObserverToken giftCardObserver_;
};

}  // namespace ravo
