/*
 * Styles a label at construction and lets a caller recolour it later. setLabelColor changes border
 * and text together, so the two match; running initStateLabel again brings the orange back.
 */
#include "parts/DisRVLabel.h"

#include "foundation/ColorHelpers.h"
#include "kit/Layer.h"

namespace ravo {

DisRVLabel::DisRVLabel(const kit::Rect& frame) : kit::Label(frame) {
    initStateLabel();
}

void DisRVLabel::initStateLabel() {
    const gfx::Color orange = gfx::Color::fromRGB255(237, 109, 0, 0.7);
    layer().setCornerRadius(3);
    // Without masking, a background would show past the rounded corners.
    layer().setMasksToBounds(true);
    layer().setBorderWidth(1);
    layer().setBorderColor(orange);
    setTextColor(orange);
    setFont(gfx::Font::systemFont(14));
    setTextAlignment(gfx::TextAlignment::Center);
}

void DisRVLabel::setLabelColor() {
    const gfx::Color blue = ColorRGBWithString("#3188eb");
    layer().setBorderColor(blue);
    setTextColor(blue);
}

}  // namespace ravo
