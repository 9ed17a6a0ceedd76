#pragma once

#include <memory>
#include <string>

#include "gfx/Color.h"
#include "kit/Geometry.h"

namespace kit {
class Button;
class Label;
class View;
}  // namespace kit

// Pieces the interface files of this area build their rows and bars from.
namespace ravo {

class RVBottomCellView;

// A hairline along the bottom edge of `row` that follows its height.
std::shared_ptr<RVBottomCellView> addBottomRule(kit::View& row);

// A label of the system font of `fontSize` in `colour`, added to `parent`.
std::shared_ptr<kit::Label> addLabel(kit::View& parent, const kit::Rect& frame, double fontSize,
                                     const gfx::Color& colour);

// The bottom bar of the product screens: `height` high along the bottom of `root` (it stays there
// when the root is resized), "电话咨询" on its left half and "立即预订" on its right.
struct CallBookBar {
    std::shared_ptr<kit::View> bar;
    std::shared_ptr<kit::Button> call;
    std::shared_ptr<kit::Button> book;
};
CallBookBar addCallBookBar(kit::View& root, double height);

}  // namespace ravo
