/*
 * Keeps typed text off both edges by installing side views in the constructor; each side gets its
 * own, since a view has one superview.
 */
#include "parts/RVBaseTextFiled.h"

#include "parts/SideMargin.h"

namespace ravo {

RVBaseTextFiled::RVBaseTextFiled(const kit::Rect& frame) : kit::TextField(frame) {
    initLoad();
}

void RVBaseTextFiled::initLoad() {
    setLeftView(makeSideMargin(*this));
    setLeftViewMode(kit::TextFieldViewMode::Always);
    setRightView(makeSideMargin(*this));
    setRightViewMode(kit::TextFieldViewMode::Always);
}

}  // namespace ravo
