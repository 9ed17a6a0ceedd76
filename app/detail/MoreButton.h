#pragma once

#include "kit/Button.h"

namespace ravo {

// The "查看更多" / "收起更多" buttons of the detail rows: the title centred across the button and
// the arrow just right of it, whatever insets the rows give.
class MoreButton : public kit::Button {
public:
    explicit MoreButton(const kit::Rect& frame) : kit::Button(frame, kit::ButtonType::Custom) {}

    kit::Rect titleRectForContentRect(const kit::Rect& content) const override;
    kit::Rect imageRectForContentRect(const kit::Rect& content) const override;

private:
    double titleWidth() const;
};

}  // namespace ravo
