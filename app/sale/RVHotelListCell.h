#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "kit/ScrollViewDelegate.h"
#include "kit/TableViewCell.h"

namespace kit {
class PageControl;
class ScrollView;
class TapGestureRecognizer;
}  // namespace kit

namespace ravo {

class RVHotelListView;
struct RVHotelList;

// The hotel row of the older free-tour detail, from the interface file "RVHotelListCell": one
// page per hotel on a horizontal pager with a page indicator; a tap anywhere on the pager runs
// the host's action. A fill replaces the pages and the tap of the last one.
class RVHotelListCell : public kit::TableViewCell, public kit::ScrollViewDelegate {
public:
    using Block = std::function<void()>;
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kReuseIdentifier = "RVHotelListCell";
    static void registerNib();
    static std::shared_ptr<RVHotelListCell> create();

    std::weak_ptr<kit::ScrollView> scrollView;
    std::weak_ptr<kit::PageControl> pageControl;
    Block tapScrollView;

    void setDataSource(const std::vector<RVHotelList>& hotels, Block action);
    void tapScrollViewAction();
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;

private:
    std::vector<std::shared_ptr<RVHotelListView>> pages_;
    std::shared_ptr<kit::TapGestureRecognizer> tap_;
};

}  // namespace ravo
