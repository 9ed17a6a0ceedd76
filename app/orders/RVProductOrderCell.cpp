/*
 * Builds a one-line row, a name with an arrow at its right, and widens the name's frame when the
 * row is filled. create takes the row that buildCell makes under the registered nib name, so
 * registerNib has to come first.
 */
#include "orders/RVProductOrderCell.h"

#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/Screen.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVProductOrderCell";
constexpr double kRowHeight = 44;

// The interface file: the name across the row, the arrow at its right end.
kit::Nib::Objects buildCell(const std::shared_ptr<kit::Object>&) {
    const double width = kit::Screen::applicationFrame().width();
    auto cell = std::make_shared<RVProductOrderCell>(kit::Rect(0, 0, width, kRowHeight),
                                                     RVProductOrderCell::kReuseIdentifier);
    cell->setBackgroundColor(gfx::Color::whiteColor());
    // Kept on the cell as the fixed starting point for later layout. On a screen 320 wide it is x
    // 20, width 280.
    cell->nameLayoutFrame = kit::Rect(20, 0, width - 40, kRowHeight);
    auto name = std::make_shared<kit::Label>(cell->nameLayoutFrame);
    name->setFont(gfx::Font::systemFont(14));
    name->setTextColor(ColorRGBWithString("#3ba5cc"));
    name->setBackgroundColor(gfx::Color::clear());
    cell->contentView()->addSubview(name);
    cell->proNameLable = name;
    auto arrow = std::make_shared<kit::ImageView>(kit::Rect(width - 18, 16, 8, 13));
    arrow->setImage(gfx::Image::named("icon_order_more"));
    cell->contentView()->addSubview(arrow);
    return kit::Nib::Objects{cell};
}

}  // namespace

void RVProductOrderCell::registerNib() {
    kit::Nib::registerNib(kNibName, buildCell);
}

std::shared_ptr<RVProductOrderCell> RVProductOrderCell::create() {
    if (auto cell = kit::Nib::loadFirst<RVProductOrderCell>(kNibName)) return cell;
    // This plain cell has not been through buildCell, so it gets no name label or arrow from
    // there.
    return std::make_shared<RVProductOrderCell>(kit::TableViewCellStyle::Default, kReuseIdentifier);
}

void RVProductOrderCell::setDatasoureName(const std::string& name, bool) {
    auto label = proNameLable.lock();
    if (!label) return;
    // Measured from the stored frame, not the label's current one, so filling a reused row again
    // does not shift it 5 further left each time. On a screen 320 wide the name starts at 15 and
    // is 290 wide.
    const double left = nameLayoutFrame.x();
    label->setFrame(kit::Rect(left - 5, nameLayoutFrame.y(),
                              kit::Screen::applicationFrame().width() - left - 10, nameLayoutFrame.height()));
    label->setText(name);
}

}  // namespace ravo
