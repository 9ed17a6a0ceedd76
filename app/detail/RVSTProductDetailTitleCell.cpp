/*
 * Builds the section title row in code and greys its label on waking.
 */
#include "detail/RVSTProductDetailTitleCell.h"

#include "foundation/ColorHelpers.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "parts/NibLabel.h"

namespace ravo {

std::shared_ptr<RVSTProductDetailTitleCell> RVSTProductDetailTitleCell::prototype() {
    const double width = kit::Screen::applicationFrame().width();
    auto cell = std::make_shared<RVSTProductDetailTitleCell>(kit::Rect(0, 0, width, 34), kReuseIdentifier);
    cell->lblTitle = nibLabel(*cell->contentView(), kit::Rect(25, 0, width - 50, 34), 14, "#333333");
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // Waking comes after lblTitle is set; any earlier, the label would not be found and would keep
    // the #333333 it was built with.
    cell->awakeFromNib();
    return cell;
}

void RVSTProductDetailTitleCell::awakeFromNib() {
    RVSTProductBaseCell::awakeFromNib();
    if (auto title = lblTitle.lock()) title->setTextColor(ColorRGBWithString("#999999"));
}

}  // namespace ravo
