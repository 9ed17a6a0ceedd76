#pragma once

#include <memory>
#include <vector>

#include "kit/Geometry.h"

namespace kit {

class GestureRecognizer;
class View;
class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen, from touch-down to lift-off. Its view is the one hit testing
// chose at touch-down; locations are kept in window coordinates and converted on request.
class Touch {
public:
    TouchPhase phase() const { return phase_; }
    int tapCount() const { return tapCount_; }
    double timestamp() const { return timestamp_; }
    std::shared_ptr<View> view() const { return view_; }
    std::shared_ptr<Window> window() const { return window_.lock(); }

    // Location in `view`'s coordinates; in window coordinates for a null view.
    Point locationInView(const View* view) const;
    Point previousLocationInView(const View* view) const;

    // Written by the window that delivers the touch.
    struct State {
        TouchPhase phase = TouchPhase::Began;
        int tapCount = 1;
        double timestamp = 0;
        Point location;
        Point previousLocation;
    };
    Touch(std::shared_ptr<View> view, std::weak_ptr<Window> window, const State& state);
    void update(const State& state);

private:
    TouchPhase phase_;
    int tapCount_;
    double timestamp_;
    Point location_;
    Point previousLocation_;
    std::shared_ptr<View> view_;
    std::weak_ptr<Window> window_;
};

using TouchSet = std::vector<std::shared_ptr<Touch>>;

// The touches of one delivery (all fingers down) and its time.
struct Event {
    TouchSet allTouches;
    double timestamp = 0;
};

}  // namespace kit
