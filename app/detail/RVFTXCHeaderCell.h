#pragma once

#include <memory>

#include "kit/TableViewCell.h"

namespace kit {
class Label;
}

namespace ravo {

// The header row of an itinerary card: its title and the trip's total days. The card starts 8
// points below the row's top unless `isZero`. From the interface file "RVFTXCHeaderCell".
class RVFTXCHeaderCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static void registerNib();
    static std::shared_ptr<RVFTXCHeaderCell> create();
    static constexpr const char* kReuseIdentifier = "RVFTXCHeaderCell";

    void setIsZero(bool zero);
    void drawRect(const kit::Rect& rect) override;

    std::shared_ptr<kit::Label> titleLabel;
    std::shared_ptr<kit::Label> totalDaysLabel;
    bool isZero = false;
};

}  // namespace ravo
