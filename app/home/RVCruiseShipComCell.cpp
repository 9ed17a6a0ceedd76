/*
 * Lays out a grid item as a logo above a centred name and draws its bottom separator by hand. The
 * constructor places both views once from the frame and leaves later width changes to the
 * autoresizing masks, while drawRect reads indexPath to choose the side on which the line stops
 * short.
 */
#include "home/RVCruiseShipComCell.h"

#include "foundation/ColorHelpers.h"
#include "kit/GraphicsContext.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Screen.h"

namespace ravo {

namespace {

constexpr double kLogoWidth = 80;
constexpr double kLogoHeight = 34;
constexpr double kLabelHeight = 20;
constexpr double kGap = 4;

}  // namespace

RVCruiseShipComCell::RVCruiseShipComCell(const kit::Rect& frame) : kit::CollectionViewCell(frame) {
    setBackgroundColor(gfx::Color::whiteColor());
    const double width = frame.width();
    // Centres logo, gap and label as one block: a height of 100 gives (100 - 34 - 4 - 20) / 2 =
    // 21.
    const double top = (frame.height() - kLogoHeight - kGap - kLabelHeight) / 2;
    auto logo =
        std::make_shared<kit::ImageView>(kit::Rect((width - kLogoWidth) / 2, top, kLogoWidth, kLogoHeight));
    logo->setContentMode(kit::ContentMode::ScaleAspectFit);
    logo->setAutoresizingMask(kit::AutoresizingMask::FlexibleLeftMargin |
                              kit::AutoresizingMask::FlexibleRightMargin);
    auto name = std::make_shared<kit::Label>(kit::Rect(0, top + kLogoHeight + kGap, width, kLabelHeight));
    name->setFont(gfx::Font::systemFont(13));
    name->setTextColor(ColorRGBWithString("#333333"));
    name->setTextAlignment(gfx::TextAlignment::Center);
    name->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth);
    contentView()->addSubview(logo);
    contentView()->addSubview(name);
    imageCruiseShipCom = logo;
    lblCruiseShipCom = name;
}

void RVCruiseShipComCell::drawRect(const kit::Rect& rect) {
    kit::CollectionViewCell::drawRect(rect);
    auto* context = kit::GraphicsContext::current();
    if (!context) return;
    const kit::Size size = bounds().size;
    // Even rows are on the left; an item without an index path is drawn like them.
    const bool leftColumn = !indexPath || indexPath->row % 2 == 0;
    context->setFillColor(ColorRGBWithString("#dddddd"));
    // In a 160-point cell the line runs from 20 to 160 on the left and from 0 to 140 on the right,
    // one device pixel thick.
    context->fillRect(kit::Rect(leftColumn ? kSeparatorMargin : 0, size.height - 1,
                                size.width - kSeparatorMargin, 1 / kit::Screen::scale()));
}

}  // namespace ravo
