#pragma once

#include <memory>
#include <vector>

#include "kit/TableViewCell.h"

namespace ravo {

struct RVFTProductDetail;

// The discount-badge row: one badge per discount tip, "手机特惠" in blue, the others orange. Each
// configuration replaces the earlier badges. From the interface file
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

private:
    std::vector<std::shared_ptr<kit::View>> badges_;
};

}  // namespace ravo
