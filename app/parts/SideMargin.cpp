/*
 * Makes an empty spacer whose height is the field's at call time.
 */
#include "parts/SideMargin.h"

#include "kit/View.h"

namespace ravo {

std::shared_ptr<kit::View> makeSideMargin(const kit::View& field) {
    return std::make_shared<kit::View>(kit::Rect(0, 0, 8, field.bounds().height()));
}

}  // namespace ravo
