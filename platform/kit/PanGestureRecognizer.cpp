/*
 * Tracks a drag in window coordinates and drives the recognizer's states from it. Touch-down
 * stores the origin, and moves update the last position, step and time, from which translation and
 * velocity are derived on request. Those answers are converted to a view's coordinates only when
 * asked for, so the stored values stay independent of any view.
 */
#include "kit/PanGestureRecognizer.h"

#include <cmath>

#include "kit/View.h"
#include "sys/Clock.h"

namespace kit {

// Converts both the origin and the vector's tip and subtracts, so the view's position cancels out
// and only scale or rotation affects the result.
Point PanGestureRecognizer::vectorInView(Point v, const View* view) const {
    if (!view) return v;
    Point a = view->convertPointFrom({0, 0}, nullptr);
    Point b = view->convertPointFrom(v, nullptr);
    return {b.x - a.x, b.y - a.y};
}

Point PanGestureRecognizer::translationInView(const View* view) const {
    return vectorInView({last_.x - start_.x, last_.y - start_.y}, view);
}

void PanGestureRecognizer::setTranslation(Point translation, const View* view) {
    Point w = translation;
    if (view) {
        Point a = view->convertPoint({0, 0}, nullptr);
        Point b = view->convertPoint(translation, nullptr);
        w = {b.x - a.x, b.y - a.y};
    }
    // Moves the origin, not the finger: with last_.x at 150 and a translation of 0, start_.x
    // becomes 150, and a move to 160 then reports 10.
    start_ = {last_.x - w.x, last_.y - w.y};
}

Point PanGestureRecognizer::velocityInView(const View* view) const {
    // Zero before the first move, or when two moves share a timestamp, which also avoids dividing
    // by zero.
    if (lastDt_ <= 0) return {};
    return vectorInView({lastDelta_.x / lastDt_, lastDelta_.y / lastDt_}, view);
}

void PanGestureRecognizer::reset() {
    start_ = last_ = lastDelta_ = {};
    lastDt_ = lastTime_ = 0;
}

void PanGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
    GestureRecognizer::touchesBegan(touches, event);
    if (numberOfTouches() > maxTouches_) {
        if (state() == GestureRecognizerState::Possible) fail();
        return;
    }
    start_ = last_ = locationInView(nullptr);
    lastTime_ = sys::now();
}

void PanGestureRecognizer::touchesMoved(const TouchSet&, const Event&) {
    if (state() == GestureRecognizerState::Failed) return;
    Point p = locationInView(nullptr);
    double now = sys::now();
    // The step needs the previous last_ and lastTime_, so both are overwritten only after they are
    // read.
    lastDelta_ = {p.x - last_.x, p.y - last_.y};
    lastDt_ = now - lastTime_;
    lastTime_ = now;
    last_ = p;
    if (state() == GestureRecognizerState::Possible) {
        Point t{last_.x - start_.x, last_.y - start_.y};
        // A move of (6, 8) has length 10 and is enough; a shorter one leaves the state Possible,
        // so a later move can still begin the pan.
        if (std::hypot(t.x, t.y) < kHysteresis || numberOfTouches() < minTouches_) return;
        if (!shouldBeginWithTranslation(t)) {
            fail();
            return;
        }
        setState(GestureRecognizerState::Began);
        return;
    }
    if (hasRecognized()) setState(GestureRecognizerState::Changed);
}

void PanGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event) {
    if (hasRecognized()) {
        setState(GestureRecognizerState::Ended);
    } else {
        fail();
    }
}

}  // namespace kit
