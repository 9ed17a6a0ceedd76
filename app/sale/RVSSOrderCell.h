#pragma once

#include <memory>

#include "kit/TableViewCell.h"

namespace kit {
class Label;
}

namespace ravo {

class RVBaseImageView;
struct RVTemaiProductDetail5_3;

// The product row (70 points) of the special-sale order form, from the interface file
// "RVSSOrderCell": photo, name, type and city, price; the form writes the departure day.
class RVSSOrderCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kReuseIdentifier = "RVSSOrderCell";
    static void registerNib();
    static std::shared_ptr<RVSSOrderCell> create();

    std::weak_ptr<RVBaseImageView> productImageView;
    std::weak_ptr<kit::Label> startCityLabel;
    std::weak_ptr<kit::Label> goDateLabel;
    std::weak_ptr<kit::Label> productPriceLabel;
    std::weak_ptr<kit::Label> productNameLabel;

    void setDataSource(const RVTemaiProductDetail5_3& product);
};

}  // namespace ravo
