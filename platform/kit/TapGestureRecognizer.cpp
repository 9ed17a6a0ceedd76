/*
 * Recognizes taps by storing where each finger lands and failing once one strays too far. Finger
 * and tap counts are checked only on lifting, which ends in either Ended or failure.
 */
#include "kit/TapGestureRecognizer.h"

#include <cmath>

namespace kit {

namespace {
constexpr double kSlop = 10;
}

void TapGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
    GestureRecognizer::touchesBegan(touches, event);
    for (auto& touch : touches) starts_.push_back(touch->locationInView(nullptr));
}

void TapGestureRecognizer::touchesMoved(const TouchSet& touches, const Event&) {
    for (std::size_t i = 0; i < touches.size() && i < starts_.size(); ++i) {
        Point p = touches[i]->locationInView(nullptr);
        // Straight-line distance from the start: 6 across and 8 down is exactly 10 and still
        // passes.
        if (std::hypot(p.x - starts_[i].x, p.y - starts_[i].y) > kSlop) {
            fail();
            return;
        }
    }
}

void TapGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event) {
    // Checks the lifting positions too, before the state is tested.
    touchesMoved(touches, event);
    if (state() != GestureRecognizerState::Possible) return;
    int tapCount = touches.empty() ? 0 : touches.front()->tapCount();
    bool tapsMatch = taps_ == 1 || tapCount == taps_;
    if (numberOfTouches() == fingers_ && tapsMatch) {
        setState(GestureRecognizerState::Ended);
    } else {
        fail();
    }
}

}  // namespace kit
