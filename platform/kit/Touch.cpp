/*
 * Holds the latest state of one finger, overwritten in place by each update, and converts its
 * window coordinates to a view's when asked.
 */
#include "kit/Touch.h"

#include "kit/View.h"
#include "kit/Window.h"

namespace kit {

Touch::Touch(std::shared_ptr<View> view, std::weak_ptr<Window> window, const State& state)
    : view_(std::move(view)), window_(std::move(window)) {
    // Gives phase, tap count and timestamp their first values, as the members have no
    // initializers.
    update(state);
}

void Touch::update(const State& state) {
    phase_ = state.phase;
    tapCount_ = state.tapCount;
    timestamp_ = state.timestamp;
    location_ = state.location;
    previousLocation_ = state.previousLocation;
}

Point Touch::locationInView(const View* view) const {
    return view ? view->convertPointFrom(location_, nullptr) : location_;
}

Point Touch::previousLocationInView(const View* view) const {
    return view ? view->convertPointFrom(previousLocation_, nullptr) : previousLocation_;
}

}  // namespace kit
