/*
 * Draws a discount mark whose first character stands out as a coloured block. Both ways of
 * creating the label run initStateLabel for the border; setDicLabel then splits the text, styles
 * the two parts and fits the frame to the result.
 */
#include "sale/DisRVBGLabel.h"

#include "foundation/TextHelpers.h"
#include "kit/Layer.h"
#include "sys/Text.h"

namespace ravo {

DisRVBGLabel::DisRVBGLabel(const kit::Rect& frame) : kit::Label(frame) {
    initStateLabel();
}

void DisRVBGLabel::awakeFromNib() {
    kit::Label::awakeFromNib();
    initStateLabel();
}

void DisRVBGLabel::initStateLabel() {
    layer().setMasksToBounds(true);
    layer().setBorderWidth(1);
    layer().setBorderColor(gfx::Color::fromRGB255(237, 109, 0, 0.7));
}

gfx::AttributedString DisRVBGLabel::getFormatedAttTimeWithColor(const gfx::Color& color, const std::string& first,
                                                                const std::string& last) {
    gfx::TextAttributes block;
    block.font = gfx::Font::systemFont(17);
    block.foreground = gfx::Color::whiteColor();
    block.background = color;
    gfx::AttributedString text(first, block);
    gfx::TextAttributes rest;
    rest.foreground = gfx::Color::orange();
    text.append(last, rest);
    return text;
}

void DisRVBGLabel::setDicLabel(const std::string& text) {
    // Splitting by code points keeps a multi-byte character whole: "减100" becomes "减" and "100".
    // Empty text leaves the label as it was.
    const std::u32string characters = sys::codePoints(text);
    if (characters.empty()) return;
    setAttributedText(getFormatedAttTimeWithColor(gfx::Color::orange(), sys::fromCodePoints(characters.substr(0, 1)),
                                                  sys::fromCodePoints(characters.substr(1))));
    // The box is practically unbounded, so the text is not wrapped while being measured. The frame
    // keeps its origin and takes only the new size.
    const gfx::Size size = sizeofWithFont(text, gfx::Font::systemFont(17), {1000, 10000000});
    const kit::Rect frame = this->frame();
    setFrame(kit::Rect(frame.x(), frame.y(), size.width, size.height));
}

}  // namespace ravo
