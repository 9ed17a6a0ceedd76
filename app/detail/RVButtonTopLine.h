#pragma once

#include "kit/Button.h"

namespace ravo {

// A button with a one-pixel "#dddddd" rule along its top edge.
class RVButtonTopLine : public kit::Button {
public:
    explicit RVButtonTopLine(const kit::Rect& frame = kit::Rect()) : kit::Button(frame, kit::ButtonType::Custom) {}
    void drawRect(const kit::Rect& rect) override;
};

}  // namespace ravo
