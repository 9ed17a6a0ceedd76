/*
 * Builds a fixed row with a title, a hint and a disclosure arrow, which takes no data.
 * registerNib() files the builder and create() loads it by the same name. The builder supplies the
 * white panel, and awakeFromNib() colours the cell behind it.
 */
#include "sale/RVTrafficCell1.h"

#include "foundation/ColorHelpers.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "sale/CellNib.h"

namespace ravo {

namespace {

// The panel starts at y 10 of the 64-point row, so a 10-point strip of the cell's own background
// separates it from the row above. The hint ends 30 points from the right edge, clear of the
// arrow.
std::shared_ptr<RVTrafficCell1> buildCell() {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<RVTrafficCell1>(kit::Rect(0, 0, width, 64), RVTrafficCell1::kReuseIdentifier);
    auto panel = std::make_shared<kit::View>(kit::Rect(0, 10, width, 54));
    panel->setBackgroundColor(gfx::Color::whiteColor());
    cell->contentView()->addSubview(panel);
    auto title = std::make_shared<kit::Label>(kit::Rect(10, 0, 150, 54));
    title->setFont(gfx::Font::systemFont(15));
    title->setText("交通信息");
    panel->addSubview(title);
    auto hint = std::make_shared<kit::Label>(kit::Rect(width - 140, 0, 110, 54));
    hint->setFont(gfx::Font::systemFont(12));
    hint->setTextColor(gfx::Color::fromRGB255(0x99, 0x99, 0x99));
    hint->setTextAlignment(gfx::TextAlignment::Right);
    hint->setText("查看航班详情");
    panel->addSubview(hint);
    cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

}  // namespace

void RVTrafficCell1::registerNib() {
    registerCellNib<RVTrafficCell1>("RVTrafficCell1", buildCell);
}

std::shared_ptr<RVTrafficCell1> RVTrafficCell1::create() {
    return loadCell<RVTrafficCell1>("RVTrafficCell1");
}

// The base class wakes first, then the colour is set on the cell itself, not on the white panel.
void RVTrafficCell1::awakeFromNib() {
    kit::TableViewCell::awakeFromNib();
    setBackgroundColor(ColorRGBWithString("#f5f5f5"));
}

}  // namespace ravo
