/*
 * Draws a thin line by bordering a view and flattening its frame.
 */
#include "parts/RVBottomCellView.h"

#include "foundation/ColorHelpers.h"
#include "kit/Layer.h"

namespace ravo {

RVBottomCellView::RVBottomCellView(const kit::Rect& frame) : kit::View(frame) {
    applyHairline();
}

void RVBottomCellView::awakeFromNib() {
    kit::View::awakeFromNib();
    // The nib may have given the view another height since construction, so it is flattened again.
    applyHairline();
}

void RVBottomCellView::applyHairline() {
    layer().setBorderColor(ColorRGBWithString("#dddddd"));
    layer().setBorderWidth(0.5);
    kit::Rect rect = frame();
    rect.size.height = 0.5;
    setFrame(rect);
}

}  // namespace ravo
