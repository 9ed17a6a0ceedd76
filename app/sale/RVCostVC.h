#pragma once

#include <memory>

#include "sale/PageViewVC.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"

namespace kit {
class TableView;
}

namespace ravo {

class RVProductDetailService;

// "费用说明": what a product's price includes and excludes, one row per cost item. Each visit
// asks afresh; the list lives on the service only while the screen shows.
class RVCostVC : public PageViewVC, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit RVCostVC(std::shared_ptr<RVProductDetailService> service);
    static std::shared_ptr<RVCostVC> initWithServiceForCost(std::shared_ptr<RVProductDetailService> service);
    static void registerNib();

    std::weak_ptr<kit::TableView> tableView;
    std::shared_ptr<RVProductDetailService> productService;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void loadData() override;
    void backNav();

    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(kit::TableView& tableView,
                                                  const kit::IndexPath& indexPath) override;
};

}  // namespace ravo
