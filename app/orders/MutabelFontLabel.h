#pragma once

#include <string>
#include <vector>

#include "gfx/AttributedString.h"
#include "kit/Label.h"

namespace ravo {

// A label drawn as one attributed text: the whole line in the label's font and colour, chosen
// substrings restyled in another font and colour. Set the font and colour first, then the line
// (`setAttributedText`), then restyle. Only the first occurrence of a substring is restyled;
// where restyled parts overlap, the later wins. Restyling asks for no redraw: it shows at the
// label's next drawing. The line is laid out from the top left, breaking at the label's width.
class MutabelFontLabel : public kit::Label {
public:
    explicit MutabelFontLabel(const kit::Rect& frame = kit::Rect());

    // Sets the label's text and a new stored line in the label's current font and colour.
    void setAttributedText(const std::string& text);
    void setNewFontAndColorTextWithString(const std::string& part, const gfx::Font& font,
                                          const gfx::Color& colour);
    void setNewFontAndColorTextWithArray(const std::vector<std::string>& parts, const gfx::Font& font,
                                         const gfx::Color& colour);
    const gfx::AttributedString& storedText() const { return attributedText_; }

    void drawRect(const kit::Rect& rect) override;

private:
    // The first occurrence of `part` in the label's text; none when absent, empty or outside
    // the stored line (the text was changed by other means).
    std::optional<gfx::Range> rangeOf(const std::string& part) const;
    void restyle(gfx::Range range, const gfx::Font& font, const gfx::Color& colour);

    gfx::AttributedString attributedText_;
};

}  // namespace ravo
