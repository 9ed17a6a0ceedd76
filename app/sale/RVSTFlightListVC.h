#pragma once

#include <memory>

#include "sale/PageViewVC.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"

namespace kit {
class Button;
class TableView;
}  // namespace kit

namespace ravo {

class RVProductDetailService;

// "交通信息": the traffic legs of a free-tour package, one block a leg; a leg that continues a
// journey sits right under the one before. The legs live on the service; they are asked for
// (1 adult, 0 children) only when the service holds none.
class RVSTFlightListVC : public PageViewVC, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit RVSTFlightListVC(std::shared_ptr<RVProductDetailService> service);
    static std::shared_ptr<RVSTFlightListVC> initWithProductService(std::shared_ptr<RVProductDetailService> service);
    static void registerNib();

    std::weak_ptr<kit::View> bottomView;
    std::weak_ptr<kit::TableView> tableView;
    std::weak_ptr<kit::Button> phoneButton;
    std::shared_ptr<kit::Button> yudingButton;
    std::shared_ptr<RVProductDetailService> pdService;

    void viewDidLoad() override;

    void loadData() override;
    void ClickPhoneButton() {}
    void ClickYudingButton() {}

    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int numberOfRowsInSection(kit::TableView& tableView, int section) override { return 1; }
    std::optional<double> heightForHeaderInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
};

}  // namespace ravo
