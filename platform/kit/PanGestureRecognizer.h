#pragma once

#include <limits>

#include "kit/GestureRecognizer.h"

namespace kit {

// Begins once the fingers have moved 10 points, reports Changed on every move and Ended
// when they lift. The translation is measured from the touch-down point.
class PanGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;

    int minimumNumberOfTouches() const { return minTouches_; }
    void setMinimumNumberOfTouches(int count) { minTouches_ = count; }
    int maximumNumberOfTouches() const { return maxTouches_; }
    void setMaximumNumberOfTouches(int count) { maxTouches_ = count; }

    // Translation in `view`'s coordinate system (window coordinates for null).
    Point translationInView(const View* view) const;
    void setTranslation(Point translation, const View* view);
    // Points per second of the last move.
    Point velocityInView(const View* view) const;

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;

    static constexpr double kHysteresis = 10;

protected:
    // Whether a pan may begin with this window translation (scroll views pick their axes).
    virtual bool shouldBeginWithTranslation(Point translation) const { return true; }
    void reset() override;

private:
    Point vectorInView(Point windowVector, const View* view) const;

    Point start_;
    Point last_;
    Point lastDelta_;
    double lastDt_ = 0;
    double lastTime_ = 0;
    int minTouches_ = 1;
    int maxTouches_ = std::numeric_limits<int>::max();
};

}  // namespace kit
