#pragma once

#include <memory>

#include "kit/TableViewCell.h"

namespace ravo {

// The traffic entry row of the older free-tour detail, from the interface file "RVTrafficCell1".
class RVTrafficCell1 : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kReuseIdentifier = "RVTrafficCell1";
    static void registerNib();
    static std::shared_ptr<RVTrafficCell1> create();

    // Paints the #f5f5f5 background.
    void awakeFromNib() override;
};

}  // namespace ravo
