/*
 * A label that keeps a styled copy of its text and paints that copy itself. setAttributedText must
 * come first, because it rebuilds the copy in one uniform style and drops earlier restyling. The
 * setNewFontAndColor methods then look up parts in the plain text and restyle the matching ranges.
 */
#include "orders/MutabelFontLabel.h"

#include "gfx/Canvas.h"
#include "gfx/TextStyle.h"
#include "kit/GraphicsContext.h"

namespace ravo {

MutabelFontLabel::MutabelFontLabel(const kit::Rect& frame) : kit::Label(frame) {}

void MutabelFontLabel::setAttributedText(const std::string& text) {
    setText(text);
    gfx::TextAttributes whole;
    // Font and colour are taken at this moment, so set them on the label beforehand.
    whole.font = font();
    whole.foreground = textColor();
    attributedText_ = gfx::AttributedString(text, whole);
}

std::optional<gfx::Range> MutabelFontLabel::rangeOf(const std::string& part) const {
    const gfx::Range range = gfx::AttributedString(text()).rangeOf(part);
    if (range.location == gfx::Range::kNotFound || range.length == 0) return std::nullopt;
    // The plain text may have been changed since the styled copy was built. With 5 styled units, a
    // match at 4 of length 3 ends at 7 and is dropped.
    if (range.location + range.length > attributedText_.length()) return std::nullopt;
    return range;
}

void MutabelFontLabel::restyle(gfx::Range range, const gfx::Font& font, const gfx::Color& colour) {
    gfx::TextAttributes style;
    style.foreground = colour;
    style.font = font;
    attributedText_.addAttributes(range, style);
}

void MutabelFontLabel::setNewFontAndColorTextWithString(const std::string& part, const gfx::Font& font,
                                                        const gfx::Color& colour) {
    if (const auto range = rangeOf(part)) restyle(*range, font, colour);
}

void MutabelFontLabel::setNewFontAndColorTextWithArray(const std::vector<std::string>& parts,
                                                       const gfx::Font& font, const gfx::Color& colour) {
    std::vector<gfx::Range> ranges;
    for (const std::string& part : parts) {
        if (const auto range = rangeOf(part)) ranges.push_back(*range);
    }
    for (const gfx::Range& range : ranges) restyle(range, font, colour);
}

void MutabelFontLabel::drawRect(const kit::Rect&) {
    auto* context = kit::GraphicsContext::current();
    if (!context || text().empty()) return;
    gfx::TextStyle style;
    style.font = font();
    style.alignment = gfx::TextAlignment::Left;
    style.numberOfLines = 0;
    // The base drawRect is not called, so only the styled copy is painted here.
    context->canvas().drawAttributedText(attributedText_, bounds(), style, textColor());
}

}  // namespace ravo
