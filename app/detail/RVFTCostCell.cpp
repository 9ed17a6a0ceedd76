/*
 * Builds a notice's title bar and turns its arrow to show whether the notice is open. The
 * background view is added first, so the title and the arrow lie over it. setDataSource turns the
 * arrow at once and leaves the background's width to a block on the main run loop.
 */
#include "detail/RVFTCostCell.h"

#include <numbers>

#include "detail/RVCostView.h"
#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "parts/NibLabel.h"
#include "sys/RunLoop.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVFTCostCell";
constexpr double kHeight = 44;

kit::Nib::Objects buildCell(const std::shared_ptr<kit::Object>&) {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<RVFTCostCell>(kit::Rect(0, 0, width, kHeight), RVFTCostCell::kReuseIdentifier);
    cell->bgCostView = std::make_shared<RVCostView>(kit::Rect(5, 0, width - 10, kHeight));
    cell->bgCostView->setBackgroundColor(gfx::Color::whiteColor());
    cell->bgCostView->setUserInteractionEnabled(false);
    cell->contentView()->addSubview(cell->bgCostView);
    cell->xzTitleNameLabel = nibLabel(*cell->contentView(), kit::Rect(20, 0, width - 70, kHeight), 15, "#333333");
    cell->searchMoreImageView = std::make_shared<kit::ImageView>(kit::Rect(width - 38, 14, 16, 16));
    cell->searchMoreImageView->setContentMode(kit::ContentMode::ScaleAspectFit);
    cell->contentView()->addSubview(cell->searchMoreImageView);
    return {cell};
}

}  // namespace

void RVFTCostCell::registerNib() {
    kit::Nib::registerNib(kNibName, buildCell);
}

std::shared_ptr<RVFTCostCell> RVFTCostCell::create() {
    return kit::Nib::loadFirst<RVFTCostCell>(kNibName);
}

void RVFTCostCell::awakeFromNib() {
    kit::TableViewCell::awakeFromNib();
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(gfx::Color::clear());
}

void RVFTCostCell::setDataSource(bool isSpread) {
    // Holds the cell strongly, so its views are still there when the block runs. The screen width
    // is read then, not when the block is posted.
    sys::RunLoop::main().post([self = kit::sharedOf(this)] {
        kit::Rect frame = self->bgCostView->frame();
        frame.size.width = kit::Screen::bounds().width() - 10;
        self->bgCostView->setFrame(frame);
    });
    searchMoreImageView->setImage(gfx::Image::named("icon_Searhmore"));
    const double quarter = std::numbers::pi / 2;
    // The angle is set outright, not added to the present one, so repeated calls with the same
    // state leave the arrow where it is. The two states are half a turn apart, at -90 and 90
    // degrees.
    searchMoreImageView->setTransform(gfx::AffineTransform::rotation(isSpread ? -quarter : quarter));
}

}  // namespace ravo
