#pragma once

#include <memory>

namespace kit {
class View;
}

namespace ravo {

class RVBottomCellView;

// A hairline along the bottom edge of `row` that follows its height.
std::shared_ptr<RVBottomCellView> addBottomRule(kit::View& row);

}  // namespace ravo
