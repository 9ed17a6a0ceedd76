#pragma once

#include <cstdint>
#include <optional>

#include "gfx/Color.h"
#include "kit/Label.h"

namespace ravo {

// A price label that draws a 1-point line as wide as its text over (1), through (2) or under
// (3) it; 0 draws none. The line starts where the text's alignment puts the text.
class RVPriceLable : public kit::Label {
public:
    explicit RVPriceLable(const kit::Rect& frame = kit::Rect()) : kit::Label(frame) {}

    void setLineType(std::int32_t type) {
        lineType = type;
        setNeedsDisplay();
    }

    std::int32_t lineType = 0;
    // Drawn opaque; without one the line takes the text colour.
    std::optional<gfx::Color> lineColor;

    // The line for text drawn in `rect`; none for line type 0. Another type than 1 to 3 lies
    // along the top edge.
    std::optional<kit::Rect> lineRectForTextRect(const kit::Rect& rect) const;
    void drawTextInRect(const kit::Rect& rect) override;
};

}  // namespace ravo
