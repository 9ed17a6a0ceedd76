#pragma once

#include "kit/View.h"

namespace ravo {

// A separator of interface files: a vertical #dddddd line one device pixel wide along the
// view's left edge, as tall as the area drawn.
class RVVertical : public kit::View {
public:
    using kit::View::View;
    void drawRect(const kit::Rect& rect) override;
};

}  // namespace ravo
