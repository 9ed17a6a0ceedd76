/*
 * Builds a grid heading from a coloured bar and a bold title beside it, both placed from the given
 * frame.
 */
#include "home/RVCruiseShipComHeadeView.h"

#include "foundation/ColorHelpers.h"
#include "kit/Label.h"

namespace ravo {

RVCruiseShipComHeadeView::RVCruiseShipComHeadeView(const kit::Rect& frame)
    : kit::CollectionReusableView(frame) {
    setBackgroundColor(gfx::Color::whiteColor());
    // Twelve points stay free above and below, so a 44-point heading gets a 20-point bar.
    auto mark = std::make_shared<kit::View>(kit::Rect(12, 12, 4, frame.height() - 24));
    mark->setBackgroundColor(ColorRGBWithString("#3ba5cc"));
    addSubview(mark);
    auto title = std::make_shared<kit::Label>(kit::Rect(24, 0, frame.width() - 36, frame.height()));
    title->setText("邮轮公司");
    title->setFont(gfx::Font::boldSystemFont(15));
    title->setTextColor(ColorRGBWithString("#333333"));
    title->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth);
    addSubview(title);
    lblTitle = title;
}

}  // namespace ravo
