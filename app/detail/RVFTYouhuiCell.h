#pragma once

#include <memory>

#include "kit/TableViewCell.h"

namespace ravo {

struct RVFTProductDetail;

// The discount-badge row: one badge per discount tip, "手机特惠" in blue, the others orange. Each
// configuration lays a new set of badges over the earlier ones. From the interface file
// "RVFTYouhuiCell"; hidden when the product has no tips.
class RVFTYouhuiCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static void registerNib();
    static std::shared_ptr<RVFTYouhuiCell> create();
    static constexpr const char* kReuseIdentifier = "RVFTYouhuiCell";

    void awakeFromNib() override;
    void setDataSource(const RVFTProductDetail& detail);
    void drawRect(const kit::Rect& rect) override;
};

}  // namespace ravo
