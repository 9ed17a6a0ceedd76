/*
 * Sets font, colours and text before the label joins its parent, and returns the label so the
 * caller can keep or adjust it. Without a text argument it starts empty.
 */
#include "parts/NibLabel.h"

#include "foundation/ColorHelpers.h"
#include "kit/Label.h"

namespace ravo {

std::shared_ptr<kit::Label> nibLabel(kit::View& parent, const kit::Rect& frame, double fontSize,
                                     const std::string& colour, const std::string& text) {
    auto label = std::make_shared<kit::Label>(frame);
    label->setFont(gfx::Font::systemFont(fontSize));
    label->setTextColor(ColorRGBWithString(colour));
    label->setBackgroundColor(gfx::Color::clear());
    label->setText(text);
    parent.addSubview(label);
    return label;
}

}  // namespace ravo
