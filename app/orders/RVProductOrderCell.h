#pragma once

#include <memory>
#include <string>

#include "kit/Geometry.h"
#include "kit/TableViewCell.h"

namespace kit {
class Label;
}

namespace ravo {

// The product-name row of the order detail, from the interface file "RVProductOrderCell"; a tap
// opens the product.
class RVProductOrderCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static std::shared_ptr<RVProductOrderCell> create();
    static void registerNib();
    static constexpr const char* kReuseIdentifier = "RVProductOrderCell";

    std::weak_ptr<kit::Label> proNameLable;
    // Where the interface file puts the name: each showing places it from there, so a reused
    // row does not creep left.
    kit::Rect nameLayoutFrame;

    // The name 5 points left of its place, ending 15 points short of the screen's right edge;
    // the flag changes nothing.
    void setDatasoureName(const std::string& name, bool isOrvexProduct);
};

}  // namespace ravo
