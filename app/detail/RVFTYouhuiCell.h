#pragma once

#include <memory>
#include <vector>

#include "kit/TableViewCell.h"

namespace ravo {

struct RVFTProductDetail;

// The discount-badge row: one badge per discount tip, "手机特惠" in blue, the others orange. Each
// configuration replaces the earlier badges. A badge that would run off the card starts the next
// line, and the row grows by a line for it. From the interface file "RVFTYouhuiCell"; hidden when
// the product has no tips.
class RVFTYouhuiCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static void registerNib();
    static std::shared_ptr<RVFTYouhuiCell> create();
    static constexpr const char* kReuseIdentifier = "RVFTYouhuiCell";

    // The row's height for the product: 60 for one line of badges, 24 more for each further line;
    // 0 without tips.
    static double rowHeight(const RVFTProductDetail& detail);

    void awakeFromNib() override;
    void setDataSource(const RVFTProductDetail& detail);
    void drawRect(const kit::Rect& rect) override;

private:
    std::vector<std::shared_ptr<kit::View>> badges_;
};

}  // namespace ravo
