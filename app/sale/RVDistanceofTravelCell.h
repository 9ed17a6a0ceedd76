#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kit/TableViewCell.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "model/ProductDetail.h"

namespace kit {
class Button;
class Label;
class PageControl;
class ScrollView;
class TableView;
class TapGestureRecognizer;
}  // namespace kit

namespace ravo {

// The reference itinerary row of the older product detail screens, from the interface file
// "RVDistanceofTravelCell": the days three to a page on a horizontal pager, with a page
// indicator and a next-page arrow. A tap on the pages asks the host to open the full itinerary.
// A fill replaces the pages, indicator, arrow and tap of the last one.
class RVDistanceofTravelCell : public kit::TableViewCell,
                               public kit::TableViewDataSource,
                               public kit::TableViewDelegate {
public:
    using Block = std::function<void()>;
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kReuseIdentifier = "RVDistanceofTravelCell";
    static void registerNib();
    static std::shared_ptr<RVDistanceofTravelCell> create();

    Block ClicKBlock;
    std::weak_ptr<kit::Label> TitleList;
    std::weak_ptr<kit::ScrollView> scrollView;
    std::uint64_t pageNumer = 0;
    std::optional<ProductDetail> prodct;
    std::shared_ptr<kit::PageControl> pageControl;

    void setDateSource(const ProductDetail& product, Block block);
    // 0 without days; 80 a day + 105 for one or two days; 315 from three.
    static double rowsHightWith(const ProductDetail& product);
    void tapScrollView();
    void ClickNextPageButton();
    void pageControlPageChanged();

    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(kit::TableView& tableView,
                                                  const kit::IndexPath& indexPath) override {
        return 80;
    }
    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;

private:
    void clearPages();

    std::vector<std::shared_ptr<kit::TableView>> pageTables_;
    std::shared_ptr<kit::Button> nextButton_;
    std::shared_ptr<kit::TapGestureRecognizer> tap_;
};

}  // namespace ravo
