#pragma once

#include <memory>

#include "kit/View.h"

namespace ravo {

// Base of the date and year sheets: a sheet 200 points high, built by its interface file with a
// "取消" and a "确定" button over a wheel, that rises from the bottom edge inside a dimmed
// backdrop on the app's window (the backdrop takes no taps) and slides away as the backdrop
// fades to transparent.
class BottomWheelSheet : public kit::View {
public:
    static constexpr double kHeight = 200;
    static constexpr double kBarHeight = 44;

    explicit BottomWheelSheet(const kit::Rect& frame) : kit::View(frame) {}

    // The cancel button: the sheet slides off the screen and reports nothing.
    void oclickCancle();
    // The confirm button.
    virtual void onclickOk() = 0;

protected:
    // A fresh backdrop on the window; the sheet slides up into it in 0.3 s.
    void rise();
    // In 0.45 s the sheet slides down off the screen (cancel) or towards the fixed top of 768
    // points (confirm) while the backdrop fades out; both then leave the window.
    void slideAwayCancelled();
    void slideAwayConfirmed();
    // Where the wheel goes in a sheet `width` wide: under the button bar.
    static kit::Rect wheelFrame(double width);
    // Fills a sheet its interface file just made: white, the button bar on top (its buttons call
    // `oclickCancle` and `onclickOk`), then `wheel`.
    void addButtonBarAndWheel(const std::shared_ptr<kit::View>& wheel);
    // A sheet loaded from its interface file takes the screen's width.
    void fitScreenWidth();

private:
    void slideAway(double top);

    // The backdrop of the last show; it holds the sheet, the window holds it.
    std::weak_ptr<kit::View> backdrop_;
};

}  // namespace ravo
