#pragma once

#include "kit/View.h"

namespace ravo {

// A "#3ba5cc" bar that ends in a half-round on the right: a rectangle from x 0 to width − height
// and a disc of radius height / 2 centred at (width − height, height / 2).
class RVBaseDetailView : public kit::View {
public:
    explicit RVBaseDetailView(const kit::Rect& frame = kit::Rect());
    void drawRect(const kit::Rect& rect) override;
};

}  // namespace ravo
