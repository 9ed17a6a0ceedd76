/*
 * Lays out and fills the top row of a hotel page. The labels and the star view are created once in
 * buildCell and held by the content view, while the cell reaches them through weak pointers. A
 * fill writes to each of them, so a reused cell keeps nothing of the hotel it showed before.
 */
#include "sale/RVHotelHeaderCell.h"

#include <algorithm>

#include "kit/Label.h"
#include "kit/Screen.h"
#include "model/RVHotelList.h"
#include "sale/CellNib.h"
#include "sale/RVStarView.h"
#include "sale/RowParts.h"
#include "sys/NumberScan.h"

namespace ravo {

namespace {

std::shared_ptr<RVHotelHeaderCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    const gfx::Color grey = gfx::Color::fromRGB255(0x66, 0x66, 0x66);
    // RVHotelListVC gives this row the same height of 140, so the two numbers have to change
    // together.
    auto cell =
        std::make_shared<RVHotelHeaderCell>(kit::Rect(0, 0, width, 140), RVHotelHeaderCell::kReuseIdentifier);
    auto& content = *cell->contentView();
    auto name = addLabel(content, kit::Rect(10, 12, width - 20, 44), 17, gfx::Color::black());
    name->setNumberOfLines(2);
    cell->hotelNameLbel = name;
    auto stars = std::make_shared<RVStarView>(kit::Rect(10, 60, 100, 24));
    content.addSubview(stars);
    cell->starView = stars;
    cell->houseTypeLabel = addLabel(content, kit::Rect(10, 88, width - 20, 20), 14, grey);
    cell->breakfastLabel = addLabel(content, kit::Rect(10, 110, width - 20, 20), 14, grey);
    addBottomRule(*cell);
    return cell;
}

}  // namespace

void RVHotelHeaderCell::registerNib() {
    registerCellNib<RVHotelHeaderCell>("RVHotelHeaderCell", buildCell);
}

std::shared_ptr<RVHotelHeaderCell> RVHotelHeaderCell::create() {
    return loadCell<RVHotelHeaderCell>("RVHotelHeaderCell");
}

void RVHotelHeaderCell::setDataSource(const RVHotelList& hotel) {
    // The rating arrives as text. A negative number is raised to 0 before the cast, because -1 as
    // an unsigned value would become a huge star count.
    if (auto stars = starView.lock()) stars->setIndex(std::uint64_t(std::max(0, sys::intValue(hotel.Star.value_or("")))));
    // A missing value is written as empty text, which clears what a reused cell showed.
    if (auto label = breakfastLabel.lock()) label->setText(hotel.Breakfast.value_or(""));
    if (auto label = houseTypeLabel.lock()) label->setText(hotel.Rname.value_or(""));
    if (auto label = hotelNameLbel.lock()) label->setText(hotel.Hname.value_or(""));
}

}  // namespace ravo
