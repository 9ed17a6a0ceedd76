/*
 * Adds a white caption label over an image, sized to its text. Each call adds another label and
 * removes none, so a reused view keeps its earlier captions.
 */
#include "sale/DiscoumentImageV.h"

#include <memory>

#include "foundation/TextHelpers.h"
#include "kit/Label.h"

namespace ravo {

void DiscoumentImageV::setSatateImage(const std::string& text) {
    const gfx::Font font = gfx::Font::systemFont(14);
    const gfx::Size size = sizeofWithFont(text, font, {200, 30});
    auto caption = std::make_shared<kit::Label>(kit::Rect(10, 5, size.width, size.height));
    caption->setBackgroundColor(gfx::Color::clear());
    caption->setTextColor(gfx::Color::whiteColor());
    caption->setFont(font);
    // Zero means no line limit, so a wrapped caption is not cut.
    caption->setNumberOfLines(0);
    caption->setText(text);
    addSubview(caption);
}

}  // namespace ravo
