#pragma once

#include <memory>

namespace kit {
class View;
}

namespace ravo {

// The dimmed backdrop a bottom sheet or picker lies over: a plain view, alpha 1, whose layer
// background is black at alpha 0.5, as large as the screen.
std::shared_ptr<kit::View> makeSheetBackdrop();

}  // namespace ravo
