#pragma once

#include "kit/GestureRecognizer.h"

namespace kit {

// Recognizes when the required number of fingers lift after the required number of taps
// without moving more than 10 points. A one-tap recognizer recognizes every tap.
class TapGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;

    int numberOfTapsRequired() const { return taps_; }
    void setNumberOfTapsRequired(int taps) { taps_ = taps < 1 ? 1 : taps; }
    int numberOfTouchesRequired() const { return fingers_; }
    void setNumberOfTouchesRequired(int fingers) { fingers_ = fingers < 1 ? 1 : fingers; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    bool isSingleTap() const override { return taps_ == 1 && fingers_ == 1; }

protected:
    void reset() override { starts_.clear(); }

private:
    int taps_ = 1;
    int fingers_ = 1;
    std::vector<Point> starts_;
};

}  // namespace kit
