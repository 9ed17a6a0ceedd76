/*
 * Builds and draws one day's row: day label, title, sights and a thin timeline through the middle
 * of the day label. The builder places the views, awakeFromNib fits the timeline to the cell's
 * height, and drawRect adds the left border according to indexRow, which the owner sets before
 * asking for a redraw.
 */
#include "detail/RVFTBanqiCell.h"

#include "detail/CardDrawing.h"
#include "foundation/ColorHelpers.h"
#include "kit/AttributedLabel.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "parts/NibLabel.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVFTBanqiCell";

kit::Nib::Objects buildCell(const std::shared_ptr<kit::Object>&) {
    const double width = kit::Screen::bounds().width() - 10;
    auto cell = std::make_shared<RVFTBanqiCell>(kit::Rect(0, 0, width, RVFTBanqiCell::kRowHeight),
                                                RVFTBanqiCell::kReuseIdentifier);
    auto& content = *cell->contentView();
    cell->dayLabel = nibLabel(content, kit::Rect(15, 12, 56, 20), 13, "#3ba5cc");
    cell->dayLabel->setTextAlignment(gfx::TextAlignment::Center);
    // x = 43 is the middle of the day label, 15 + 56 / 2. This piece ends at 12, where the label
    // starts, and the lower one begins at 32, where it ends, so the text stays clear of the line.
    cell->headerView = std::make_shared<kit::View>(kit::Rect(43, 0, 0.5, 12));
    cell->headerView->setBackgroundColor(ColorRGBWithString("#dddddd"));
    cell->contentView()->addSubview(cell->headerView);
    cell->bottomView = std::make_shared<kit::View>(kit::Rect(43, 32, 0.5, 48));
    cell->bottomView->setBackgroundColor(ColorRGBWithString("#dddddd"));
    cell->contentView()->addSubview(cell->bottomView);
    cell->labelView = std::make_shared<kit::AttributedLabel>(kit::Rect(78, 12, width - 90, 22));
    cell->labelView->setFont(gfx::Font::systemFont(13));
    cell->labelView->setTextColor(ColorRGBWithString("#333333"));
    cell->contentView()->addSubview(cell->labelView);
    cell->viewPointLable = nibLabel(content, kit::Rect(78, 38, width - 90, 34), 12, "#999999");
    cell->viewPointLable->setNumberOfLines(2);
    return {cell};
}

}  // namespace

void RVFTBanqiCell::registerNib() {
    kit::Nib::registerNib(kNibName, buildCell);
}

std::shared_ptr<RVFTBanqiCell> RVFTBanqiCell::create() {
    return kit::Nib::loadFirst<RVFTBanqiCell>(kNibName);
}

void RVFTBanqiCell::awakeFromNib() {
    kit::TableViewCell::awakeFromNib();
    kit::Rect bottom = bottomView->frame();
    // With a height of 80 this gives 80 - 32 = 48, the built value; a taller cell gets a longer
    // line, down to its bottom edge.
    bottomView->setFrame(kit::Rect(bottom.x(), bottom.y(), 0.5, frame().height() - bottom.y()));
    kit::Rect header = headerView->frame();
    headerView->setFrame(kit::Rect(header.x(), header.y(), 0.5, header.height()));
}

void RVFTBanqiCell::drawRect(const kit::Rect& rect) {
    kit::TableViewCell::drawRect(rect);
    const double h = bounds().height();
    // Row 0 starts its border 15 points down; taking the same 15 off the height keeps the lower
    // end at the cell's bottom.
    const double t = indexRow == 0 ? 15 : 0;
    fillRects({kit::Rect(5, t, devicePixel(), h - t)}, hairlineColour());
}

}  // namespace ravo
