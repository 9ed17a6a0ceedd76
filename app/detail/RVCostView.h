#pragma once

#include "kit/View.h"

namespace ravo {

// The background of a notice title bar: white, with the line above it, its sides and, for the
// last notice, the line below it, so bars and bodies form one box.
class RVCostView : public kit::View {
public:
    explicit RVCostView(const kit::Rect& frame = kit::Rect()) : kit::View(frame) {}

    void setIsLastCell(bool last);
    bool isLastCell = false;

    void drawRect(const kit::Rect& rect) override;
};

}  // namespace ravo
