#pragma once

#include <cstdint>

#include "kit/View.h"

namespace ravo {

// The order's four-step progress bar: "预订", "支付", "出游", "点评", left to right, the current
// step orange and the others blue. Each step is an image view tagged 2000 + its index.
class RVStepFollow : public kit::View {
public:
    static constexpr long kFirstStepTag = 2000;
    static constexpr int kSteps = 4;

    // Lays the steps out over the main screen's width, whatever the frame's; the first step
    // stays red until `setIndexTag`.
    explicit RVStepFollow(const kit::Rect& frame);
    // Step `index` (counted from 1) orange, every other blue; outside 1...4 all blue.
    void setIndexTag(std::uint64_t index);
};

}  // namespace ravo
