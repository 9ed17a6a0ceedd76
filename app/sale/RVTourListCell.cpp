/*
 * Builds the traveller row in code and fills it from a traveller record. registerNib() files the
 * builder under a name, and create() loads a cell by that same name, so registration has to come
 * first. setDatasource() then writes the name and document labels and leaves the title to the
 * form.
 */
#include "sale/RVTourListCell.h"

#include "api/RVMyHomeService.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "model/RVTouristList5_3.h"
#include "sale/CellNib.h"
#include "sale/RowParts.h"

namespace ravo {

namespace {

// At a width of 320 the labels are 280 wide and end at 290, which leaves 30 points for the
// disclosure arrow. The content view keeps the labels alive; the cell refers to them weakly.
std::shared_ptr<RVTourListCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<RVTourListCell>(kit::Rect(0, 0, width, 70), RVTourListCell::kReuseIdentifier);
    auto& content = *cell->contentView();
    cell->titleLabel = addLabel(content, kit::Rect(10, 6, width - 40, 20), 14, gfx::Color::black());
    cell->tourNameLable = addLabel(content, kit::Rect(10, 28, width - 40, 18), 13, gfx::Color::fromRGB255(0x33, 0x33, 0x33));
    cell->tourDetailLabel = addLabel(content, kit::Rect(10, 47, width - 40, 18), 12, gfx::Color::fromRGB255(0x99, 0x99, 0x99));
    cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setBackgroundColor(gfx::Color::whiteColor());
    addBottomRule(*cell);
    return cell;
}

}  // namespace

void RVTourListCell::registerNib() {
    registerCellNib<RVTourListCell>("RVTourListCell", buildCell);
}

std::shared_ptr<RVTourListCell> RVTourListCell::create() {
    return loadCell<RVTourListCell>("RVTourListCell");
}

// A missing name or number is written as empty text, so a reused row does not keep the last
// traveller's.
void RVTourListCell::setDatasource(const RVTouristList5_3& traveller) {
    if (auto label = tourNameLable.lock()) label->setText(traveller.UserName.value_or(""));
    // The traveller's own document, not always a passport.
    if (auto label = tourDetailLabel.lock())
        label->setText(RVMyHomeService::getPaperType(traveller) + ":" + traveller.UserPaperID.value_or(""));
}

}  // namespace ravo
