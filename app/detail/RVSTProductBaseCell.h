#pragma once

#include "kit/TableViewCell.h"

namespace ravo {

// A row drawn as part of a white card 10 points in from the sides: each row draws the line
// above it and its sides, and the last row of a group (`isLast`) the line below it too.
class RVSTProductBaseCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    void setIsLast(bool last);
    bool isLast = false;

    void drawRect(const kit::Rect& rect) override;
};

}  // namespace ravo
