#pragma once

#include <memory>

#include "kit/TableViewCell.h"

namespace kit {
class Label;
}

namespace ravo {

struct RVFTProductDetail;

// The departure-date row of the introduction tab: the product's departure text as received.
// From the interface file "RVFTProductDateCell"; a tap on it books (the screens handle it).
class RVFTProductDateCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static void registerNib();
    static std::shared_ptr<RVFTProductDateCell> create();
    static constexpr const char* kReuseIdentifier = "RVFTProductDateCell";

    void awakeFromNib() override;
    void setDataSource(const RVFTProductDetail& detail);
    void drawRect(const kit::Rect& rect) override;

    std::weak_ptr<kit::Label> productDateLabel;
};

}  // namespace ravo
