/*
 * Builds the departure-date row with a fixed caption and arrow, fills in the date text and draws
 * the card behind them.
 */
#include "detail/RVFTProductDateCell.h"

#include "detail/CardDrawing.h"
#include "foundation/ColorHelpers.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "model/RVFTProductDetail.h"
#include "parts/NibLabel.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVFTProductDateCell";

kit::Nib::Objects buildCell(const std::shared_ptr<kit::Object>&) {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<RVFTProductDateCell>(kit::Rect(0, 0, width, 60),
                                                      RVFTProductDateCell::kReuseIdentifier);
    auto& content = *cell->contentView();
    nibLabel(content, kit::Rect(15, 8, 70, 52), 14, "#333333", "出发日期");
    // On a 320-point screen the date runs from 85 to 285 and stays clear of the arrow at 290.
    auto date = nibLabel(content, kit::Rect(85, 8, width - 120, 52), 14, "#666666");
    date->setNumberOfLines(2);
    // The cell keeps a weak pointer, so the label lives as long as the view tree holds it, and
    // setDataSource has to lock it before use.
    cell->productDateLabel = date;
    nibLabel(content, kit::Rect(width - 30, 8, 14, 52), 16, "#999999", "›");
    return {cell};
}

}  // namespace

void RVFTProductDateCell::registerNib() {
    kit::Nib::registerNib(kNibName, buildCell);
}

std::shared_ptr<RVFTProductDateCell> RVFTProductDateCell::create() {
    return kit::Nib::loadFirst<RVFTProductDateCell>(kNibName);
}

void RVFTProductDateCell::awakeFromNib() {
    kit::TableViewCell::awakeFromNib();
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
}

void RVFTProductDateCell::setDataSource(const RVFTProductDetail& detail) {
    if (auto date = productDateLabel.lock()) {
        // A missing date clears the text, so a reused row does not keep an earlier product's date.
        date->setText(detail.GoDate.value_or(""));
        date->setTextColor(ColorRGBWithString("#666666"));
    }
    setBackgroundColor(gfx::Color::clear());
}

void RVFTProductDateCell::drawRect(const kit::Rect& rect) {
    kit::TableViewCell::drawRect(rect);
    // The 8 equals the top of the labels in buildCell; a change to one needs the other.
    drawBoxedCard(bounds(), 8);
}

}  // namespace ravo
