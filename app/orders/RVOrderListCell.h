#pragma once

#include <memory>

#include "kit/Geometry.h"
#include "kit/TableViewCell.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

namespace ravo {

class RVBaseImageView;
struct RVOrderList;

// One row of the order list: the order code and date, the product picture and name, the total
// and the server's wording of the state, laid out by the interface file "RVOrderListCell".
class RVOrderListCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static std::shared_ptr<RVOrderListCell> create();
    static void registerNib();
    static constexpr const char* kReuseIdentifier = "RVOrderListCell";
    static constexpr double kRowHeight = 120;

    std::weak_ptr<kit::Label> orderIdLabel;
    std::weak_ptr<kit::Label> orderTimeLabel;
    std::weak_ptr<kit::Label> orderNameLabel;
    std::weak_ptr<kit::Label> orderMoneyLabel;
    std::weak_ptr<kit::Label> orderStateLabel;
    std::weak_ptr<RVBaseImageView> orderImageView;
    std::weak_ptr<kit::ImageView> searchMoreImageView;
    std::weak_ptr<kit::ImageView> IsOrvexProductImageView;

    void setDataSource(const RVOrderList& order);
    // NO hides the badge and lets the name take its place.
    void IsOrvexProducts(bool isOrvex);

    // The name label's frame as the interface file places it: every filling starts from it, so
    // a reused row lays its name out as a new one does.
    kit::Rect nameLayoutFrame;
};

}  // namespace ravo
