#pragma once

#include "kit/Flags.h"
#include "kit/GestureRecognizer.h"

namespace kit {

enum class SwipeDirection : unsigned { Right = 1, Left = 2, Up = 4, Down = 8 };
template <>
struct IsFlagSet<SwipeDirection> : std::true_type {};

// Recognizes a stroke of at least 50 points in one of its directions that stays within half
// that distance of the straight line.
class SwipeGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;

    SwipeDirection direction() const { return direction_; }
    void setDirection(SwipeDirection direction) { direction_ = direction; }
    int numberOfTouchesRequired() const { return fingers_; }
    void setNumberOfTouchesRequired(int fingers) { fingers_ = fingers < 1 ? 1 : fingers; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;

    static constexpr double kMinimumDistance = 50;

private:
    Point start_;
    SwipeDirection direction_ = SwipeDirection::Right;
    int fingers_ = 1;
};

}  // namespace kit
