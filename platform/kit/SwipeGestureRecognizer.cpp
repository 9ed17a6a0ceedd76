/*
 * Measures a stroke from where the latest touch began and ends the gesture on the first move that
 * fits an allowed direction; a surplus finger fails it at once.
 */
#include "kit/SwipeGestureRecognizer.h"

#include <cmath>

namespace kit {

void SwipeGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
    GestureRecognizer::touchesBegan(touches, event);
    if (numberOfTouches() > fingers_) fail();
    start_ = locationInView(nullptr);
}

void SwipeGestureRecognizer::touchesMoved(const TouchSet& touches, const Event&) {
    if (state() != GestureRecognizerState::Possible) return;
    Point p = locationInView(nullptr);
    double dx = p.x - start_.x, dy = p.y - start_.y;
    struct Axis {
        SwipeDirection direction;
        double along, across;
    };
    const Axis axes[] = {{SwipeDirection::Right, dx, dy},
                         {SwipeDirection::Left, -dx, dy},
                         {SwipeDirection::Down, dy, dx},
                         {SwipeDirection::Up, -dy, dx}};
    for (const auto& axis : axes) {
        if (!hasAny(direction_, axis.direction)) continue;
        // With dx 60 and dy 30 a right swipe passes, as 30 is not above 60 / 2; with dy 31 it does
        // not.
        if (axis.along >= kMinimumDistance && std::abs(axis.across) <= axis.along / 2) {
            // With too few fingers down the state stays Possible, so a later move can still
            // succeed.
            if (numberOfTouches() == fingers_) setState(GestureRecognizerState::Ended);
            return;
        }
    }
}

void SwipeGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event) {
    touchesMoved(touches, event);
    fail();
}

}  // namespace kit
