#pragma once

#include <memory>

#include "kit/TableViewCell.h"

namespace kit {
class Label;
}

namespace ravo {

class RVBaseImageView;

// The row of one favourite, laid out by its interface file "MyAttentionCell" (reuse identifier
// "identifer"): the product's picture, name, price and price cut. The favourites list fills it.
class MyAttentionCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kNibName = "MyAttentionCell";
    static constexpr const char* kReuseIdentifier = "identifer";
    static void registerNib();

    std::weak_ptr<RVBaseImageView> imageWithProduct;
    std::weak_ptr<kit::Label> lblTitle;
    std::weak_ptr<kit::Label> lblPrice;
    std::weak_ptr<kit::Label> lblCutPrice;
};

}  // namespace ravo
