#include "parts/RVBaseTalentButton.h"

#include "foundation/ColorHelpers.h"
#include "kit/Label.h"
#include "kit/Layer.h"

namespace ravo {

RVBaseTalentButton::RVBaseTalentButton(const kit::Rect& frame) : kit::Button(frame, kit::ButtonType::Custom) {
    initWithLoad();
}

void RVBaseTalentButton::awakeFromNib() {
    kit::Button::awakeFromNib();
    initWithLoad();
}

void RVBaseTalentButton::initWithLoad() {
    layer().setCornerRadius(15);
    setClipsToBounds(true);
    layer().setBorderWidth(0);
    const gfx::Color blue = ColorRGBWithString("#3ba5cc");
    titleLabel()->setTextColor(blue);
    setTitleColor(blue, kit::ControlState::Normal);
    setTitleColor(blue, kit::ControlState::Highlighted);
}

}  // namespace ravo
