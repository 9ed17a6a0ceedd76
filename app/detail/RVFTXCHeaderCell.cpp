/*
 * Builds the top row of an itinerary card and paints its ground and hairlines by hand.
 * `registerNib` files the builder under a name and `create` loads a cell by that same name. The
 * builder fills in the title and the unit, while the number of days is left for the caller to put
 * in `totalDaysLabel`. `setIsZero` stores its flag and asks for a redraw, and `drawRect` turns the
 * flag into the card's top edge.
 */
#include "detail/RVFTXCHeaderCell.h"

#include "detail/CardDrawing.h"
#include "foundation/ColorHelpers.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "parts/NibLabel.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVFTXCHeaderCell";

kit::Nib::Objects buildCell(const std::shared_ptr<kit::Object>&) {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<RVFTXCHeaderCell>(kit::Rect(0, 0, width, 54), RVFTXCHeaderCell::kReuseIdentifier);
    auto& content = *cell->contentView();
    cell->titleLabel = nibLabel(content, kit::Rect(15, 12, 160, 36), 15, "#333333", "行程安排");
    cell->titleLabel->setFont(gfx::Font::boldSystemFont(15));
    // The number ends at width - 40 and the unit, at 72 inside this 70-wide label, starts at width
    // - 38, so the label must not clip its subviews.
    cell->totalDaysLabel = nibLabel(content, kit::Rect(width - 110, 12, 70, 36), 14, "#3ba5cc");
    cell->totalDaysLabel->setTextAlignment(gfx::TextAlignment::Right);
    // The unit lies inside the total's label, so it hides with it.
    nibLabel(*cell->totalDaysLabel, kit::Rect(72, 0, 20, 36), 14, "#999999", "天");
    return {cell};
}

}  // namespace

void RVFTXCHeaderCell::registerNib() {
    kit::Nib::registerNib(kNibName, buildCell);
}

std::shared_ptr<RVFTXCHeaderCell> RVFTXCHeaderCell::create() {
    return kit::Nib::loadFirst<RVFTXCHeaderCell>(kNibName);
}

void RVFTXCHeaderCell::setIsZero(bool zero) {
    isZero = zero;
    setNeedsDisplay();
}

void RVFTXCHeaderCell::drawRect(const kit::Rect& rect) {
    kit::TableViewCell::drawRect(rect);
    const double y0 = isZero ? 0 : 8;
    const double w = bounds().width();
    const double h = bounds().height();
    const double p = devicePixel();
    // The ground goes first because the lines overlap it. In a row 54 high with `p` at 0.5 and
    // `isZero` false, it covers 8 to 53.5.
    fillRects({kit::Rect(5, y0, kit::Screen::bounds().width() - 10, h - p - y0)}, gfx::Color::whiteColor());
    fillRects({kit::Rect(5, y0, w - 10, p), kit::Rect(5 - p, y0, p, h), kit::Rect(w - 5 + p, y0, p, h)},
              hairlineColour());
}

}  // namespace ravo
