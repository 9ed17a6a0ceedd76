#pragma once

#include <memory>

#include "detail/RVSTProductBaseCell.h"

namespace kit {
class Label;
}

namespace ravo {

struct RVOtherProduct;

// The package's included item: name, price, unit, date of use and description, as the server
// sends them. From the interface file "RVSTOtherProductCell".
class RVSTOtherProductCell : public RVSTProductBaseCell {
public:
    using RVSTProductBaseCell::RVSTProductBaseCell;

    static constexpr const char* kReuseIdentifier = "otherProductCell";
    static void registerNib();
    static std::shared_ptr<RVSTOtherProductCell> create();

    void setDataWithOtherProduct(const RVOtherProduct& item);
    // The description's height in the 14-point system font, 220 points wide.
    static float getDescHeightWithStr(const std::string& text);

    std::weak_ptr<kit::Label> lblName;
    std::weak_ptr<kit::Label> lblPrice;
    std::weak_ptr<kit::Label> lblUnit;
    std::weak_ptr<kit::Label> lblUseDate;
    std::weak_ptr<kit::Label> lblDesc;

    static constexpr double kDescriptionWidth = 220;
};

}  // namespace ravo
