#pragma once

#include <cstdint>
#include <memory>

#include "foundation/RVBaseVC.h"
#include "kit/TableViewDataSource.h"

namespace kit {
class TableView;
}

namespace ravo {

class RVMyHomeService;

// LEAST FORM until the order screens land: the list of the service's order state (1 "待付款",
// 2 "我的订单", any other "待评价"), one page of 20 orders showing each product name and state;
// its back control returns to the stack's root while `isOrderState` is set.
class RVOrderListVC : public RVBaseVC, public kit::TableViewDataSource {
public:
    explicit RVOrderListVC(std::shared_ptr<RVMyHomeService> service);

    std::shared_ptr<RVMyHomeService> service;
    bool isOrderState = false;
    std::uint64_t currentIndex = 1;

    void setIsOrderState(bool value) { isOrderState = value; }
    void setCurrentIndex(std::uint64_t index) { currentIndex = index; }
    // Title and list condition from the service's order state; redraws the table.
    void reloadData();
    // Requests the current page (offline: the "当前暂无网络" alert and nothing sent).
    void loadData();

    void viewDidLoad() override;
    void bsBackBarClicked() override;

    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;

    std::uint64_t listCondition = 100;
    std::shared_ptr<kit::TableView> tableView;

private:
    bool loading_ = false;
};

}  // namespace ravo
