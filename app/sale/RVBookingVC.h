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

// "预订须知": the booking notes of a product, one row each, their texts as measured HTML pages.
// The table stays hidden, with rows of no height, until every note has reported its height;
// then it reloads once and shows. A reply without notes shows the empty table at once.
class RVBookingVC : public PageViewVC, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit RVBookingVC(std::shared_ptr<RVProductDetailService> service);
    static std::shared_ptr<RVBookingVC> initWithServiceForBooking(std::shared_ptr<RVProductDetailService> service);
    static void registerNib();

    std::shared_ptr<RVProductDetailService> productService;
    std::weak_ptr<kit::TableView> tableView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void loadData() override;

    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(kit::TableView& tableView,
                                                  const kit::IndexPath& indexPath) override;
};

}  // namespace ravo
