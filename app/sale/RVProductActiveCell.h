#pragma once

#include <memory>
#include <vector>

#include "kit/TableViewCell.h"

namespace ravo {

class DisRVLabel;
class RVBottomCellView;
struct ProductDetail;

// The special-price row of the older detail screens, from the interface file
// "RVProductActiveCell": "手机特惠" when a mobile price applies, then one tag per discount tip,
// flowing from x 80 and wrapping after a tag placed beyond x 320. A fill replaces the tags of
// the last one.
class RVProductActiveCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kReuseIdentifier = "RVProductActiveCell";
    static void registerNib();
    static std::shared_ptr<RVProductActiveCell> create();

    std::weak_ptr<RVBottomCellView> bottomCellView;

    void setDataSource(const ProductDetail& product);
    // 75 with a mobile price and more than two tips, else 44.
    static double rowHigths(const ProductDetail& product);

private:
    std::vector<std::shared_ptr<DisRVLabel>> tags_;
};

}  // namespace ravo
