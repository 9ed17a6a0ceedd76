#pragma once

#include <memory>

#include "kit/TableViewCell.h"

namespace kit {
class ImageView;
}

namespace ravo {

// The row under a voucher card that opens and closes its usage record, laid out by its
// interface file "ClickDYQCell" with a down arrow.
class ClickDYQCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kReuseIdentifier = "Cell";
    static std::shared_ptr<ClickDYQCell> create();
    static void registerNib();

    std::weak_ptr<kit::ImageView> icon_imageV;
};

}  // namespace ravo
