/*
 * Builds attributed texts run by run: the first run creates the string and later ones are appended
 * with attributes of their own. The two helpers prepare those attributes and leave unset whatever
 * the label should supply. Order on screen is the order of appending, which is not always the
 * order of the parameters.
 */
#include "foundation/PriceText.h"

#include "gfx/Font.h"

namespace ravo {

namespace {

gfx::TextAttributes withFont(const gfx::Font& font) {
    gfx::TextAttributes attributes;
    attributes.font = font;
    return attributes;
}

// Starts from withFont and adds the colour, so background and alignment stay unset for the caller
// to fill in.
gfx::TextAttributes withFontAndColor(const gfx::Font& font, const gfx::Color& color) {
    gfx::TextAttributes attributes = withFont(font);
    attributes.foreground = color;
    return attributes;
}

}  // namespace

gfx::AttributedString changeStrAttbutedTextColorWithStr(const std::string& str, const std::string& changeStr,
                                                        const gfx::Color& color) {
    gfx::TextAttributes coloured;
    // Only the colour is set, so the font is still the label's.
    coloured.foreground = color;
    // changeStr opens the text although it is the second parameter; swapping the two would colour
    // the wrong part.
    gfx::AttributedString text(changeStr, coloured);
    text.append(str);
    return text;
}

gfx::AttributedString changeStrAttributedstr(const std::string& first, const std::string& second,
                                             const std::string& third) {
    gfx::TextAttributes middle = withFont(gfx::Font::systemFont(8));
    // Alignment is set on the middle run alone; the outer two keep the default.
    middle.alignment = gfx::TextAlignment::Center;
    gfx::AttributedString text(first, withFont(gfx::Font::boldSystemFont(18)));
    text.append(second, middle);
    text.append(third, withFont(gfx::Font::boldSystemFont(18)));
    return text;
}

gfx::AttributedString getUnitAttributedstr(const std::string& first, const std::string& second) {
    // Both parts are needed: "￥" with an empty amount gives an empty text.
    if (first.empty() || second.empty()) return {};
    gfx::AttributedString text(first, withFont(gfx::Font::systemFont(12)));
    text.append(second, withFont(gfx::Font::systemFont(18)));
    return text;
}

gfx::AttributedString getClassAmountWithColor(const gfx::Color& color, const std::string& str,
                                              const std::optional<std::string>& startText,
                                              const gfx::Color& startTextColor,
                                              const gfx::Color& startBGColor) {
    const gfx::Font font = gfx::Font::systemFont(12);
    gfx::TextAttributes label = withFontAndColor(font, startTextColor);
    // The background belongs to this run only, so the coloured patch starts where str ends.
    label.background = startBGColor;
    gfx::AttributedString text(str, withFontAndColor(font, color));
    text.append(startText.value_or(""), label);
    return text;
}

gfx::AttributedString getFormatedAmountWithColor(const gfx::Color& color,
                                                 const std::optional<std::string>& amount,
                                                 const std::optional<std::string>& startText,
                                                 const gfx::Color& startTextColor) {
    const gfx::Font small = gfx::Font::systemFont(14);
    // "0" replaces an absent amount only; an amount that is present but empty stays empty.
    gfx::AttributedString text(amount.value_or("0"), withFontAndColor(gfx::Font::systemFont(22), color));
    // The space has the small font but no colour, so its width matches the text after it, not the
    // 22-point amount. It is added even when startText is absent, so the result then ends in a
    // space.
    text.append(" ", withFont(small));
    text.append(startText.value_or(""), withFontAndColor(small, startTextColor));
    return text;
}

}  // namespace ravo
