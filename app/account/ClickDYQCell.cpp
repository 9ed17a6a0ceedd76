/*
 * Builds the usage-record row and registers that builder under the nib name, which create() later
 * loads by. Without the registration create() falls back to a plain cell with no label or arrow,
 * and icon_imageV stays empty.
 */
#include "account/ClickDYQCell.h"

#include "account/AccountNibViews.h"
#include "gfx/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Screen.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "ClickDYQCell";
constexpr double kHeight = 40;

std::shared_ptr<ClickDYQCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<ClickDYQCell>(kit::Rect(0, 0, width, kHeight), ClickDYQCell::kReuseIdentifier);
    cell->contentView()->addSubview(nibLabel(kit::Rect(20, 10, 120, 20), "使用记录", 14, "#666666"));
    auto arrow = std::make_shared<kit::ImageView>(gfx::Image::named("down_jiantou"));
    // Centred in the row: (40 - 16) / 2 = 12.
    arrow->setFrame(kit::Rect(width - 40, 12, 16, 16));
    arrow->setContentMode(kit::ContentMode::ScaleAspectFit);
    cell->contentView()->addSubview(arrow);
    // The member is weak, so it locks only while the view tree keeps the arrow; callers must check
    // it.
    cell->icon_imageV = arrow;
    return cell;
}

}  // namespace

void ClickDYQCell::registerNib() {
    registerCellNib(kNibName, buildCell);
}

std::shared_ptr<ClickDYQCell> ClickDYQCell::create() {
    return loadCell<ClickDYQCell>(kNibName, kReuseIdentifier);
}

}  // namespace ravo
