#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/AlertViewDelegate.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "orders/OrderScreen.h"

namespace kit {
class TableView;
}

namespace ravo {

class RVMyHomeService;

// Cancels the order of the service's `orderDetail` with one of twelve reasons: a tap on a
// reason sends it at once; once the server agrees the order leaves the service's `orderList`
// and the user is back on the lowest order list of the stack, without a reload.
class RVCanCelOrderVC : public OrderScreen,
                        public kit::TableViewDataSource,
                        public kit::TableViewDelegate,
                        public kit::AlertViewDelegate {
public:
    explicit RVCanCelOrderVC(std::shared_ptr<RVMyHomeService> service);

    static void registerNib();

    std::shared_ptr<RVMyHomeService> service;
    std::weak_ptr<kit::TableView> tableView;
    // Reason codes ("A"..."L") and their texts, in table order.
    std::vector<std::string> dataArr;
    std::vector<std::string> dataShowArr;
    // The row showing the tick; nothing changes it.
    std::uint64_t nSelect = 0;

    // Sends the cancellation with the reason code (offline: the alert, nothing sent).
    void postCancelOrder(const std::string& reason);

    void viewDidLoad() override;

    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    // A reason tapped: "确定取消订单吗？" asks before anything is sent.
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    // The confirmation's "确定" sends the cancellation; the success alert's button goes back.
    void clickedButtonAtIndex(kit::AlertView& alertView, int buttonIndex) override;

    static constexpr long kConfirmTag = 2001;

private:
    std::string chosenReason_;
};

}  // namespace ravo
