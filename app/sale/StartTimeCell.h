#pragma once

#include <memory>

#include "kit/TableViewCell.h"

namespace kit {
class Label;
}

namespace ravo {

struct ProductDetail;

// The one-line departure row of the product detail screens, from the interface file
// "StartTimeCell". The special-sale detail writes its label itself.
class StartTimeCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kReuseIdentifier = "StartTimeCell";
    static void registerNib();
    static std::shared_ptr<StartTimeCell> create();

    std::weak_ptr<kit::Label> statTimeLbl;

    // "最近班期:%@/%@" with the next departure's month and day, in orange.
    void setDataSource(const ProductDetail& product);
};

}  // namespace ravo
