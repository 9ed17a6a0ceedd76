#pragma once

#include "kit/View.h"

namespace ravo {

// A hairline separator: border "#dddddd" 0.5 points wide, and always 0.5 points high whatever
// height it is given (origin and width are kept).
class RVBottomCellView : public kit::View {
public:
    explicit RVBottomCellView(const kit::Rect& frame = kit::Rect());
    void awakeFromNib() override;

private:
    void applyHairline();
};

}  // namespace ravo
