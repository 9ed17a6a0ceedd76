#pragma once

#include <memory>

namespace kit {
class View;
}

namespace ravo {

// An empty side view 8 points wide, as high as `field`, that keeps a text field's text off its
// edge.
std::shared_ptr<kit::View> makeSideMargin(const kit::View& field);

}  // namespace ravo
