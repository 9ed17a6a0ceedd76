#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/TableViewCell.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "model/RVProductSimpleTrip.h"

namespace kit {
class PageControl;
class ScrollView;
class TableView;
}  // namespace kit

namespace ravo {

// The day-overview row of the itinerary tab: the chosen variant's days as pages of three, one
// 80-point row a day, side by side in a paged strip with a page control. The pages are built on
// the next turn after `setDatasource`. From the interface file "RVFTBanListCell".
class RVFTBanListCell : public kit::TableViewCell,
                        public kit::TableViewDataSource,
                        public kit::TableViewDelegate {
public:
    using kit::TableViewCell::TableViewCell;

    static void registerNib();
    static std::shared_ptr<RVFTBanListCell> create();
    // The screen asks its table for this row under this identifier.
    static constexpr const char* kReuseIdentifier = "RVFTFlightCell";

    void setDatasource(const std::vector<RVProductSimpleTrip>& days);
    // 0 without days, 100 or 180 for one or two, 260 for three and more.
    static double rowHight(const std::vector<RVProductSimpleTrip>& days);
    static std::string getImage(std::uint64_t code);

    int numberOfSectionsInTableView(kit::TableView& tableView) override { return 1; }
    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(kit::TableView& tableView,
                                                  const kit::IndexPath& indexPath) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void drawRect(const kit::Rect& rect) override;

    std::shared_ptr<kit::View> bottomCellView;
    std::shared_ptr<kit::ScrollView> scrollView;
    std::shared_ptr<kit::PageControl> pageController;
    std::vector<RVProductSimpleTrip> simpleList;

private:
    void buildPages(const std::vector<RVProductSimpleTrip>& days);
};

}  // namespace ravo
