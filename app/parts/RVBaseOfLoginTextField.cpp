#include "parts/RVBaseOfLoginTextField.h"

#include "parts/SideMargin.h"

namespace ravo {

void RVBaseOfLoginTextField::drawRect(const kit::Rect&) {
    if (leftView() && leftView() == margin_.lock() && leftViewMode() == kit::TextFieldViewMode::Always)
        return;
    auto margin = makeSideMargin(*this);
    margin_ = margin;
    setLeftView(margin);
    setLeftViewMode(kit::TextFieldViewMode::Always);
}

}  // namespace ravo
