#pragma once

#include <memory>
#include <string>

#include "kit/View.h"
#include "sys/NotificationCenter.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

namespace ravo {

// The loading overlay: a translucent white backdrop as large as the screen with a blue dot that
// swings left and right, in cycles of four 0.5 s steps (A left, B back, C right, D back, with
// 0.1 s pauses before B, C and D). Found in its view under the tag 191919.
//
// Hiding only marks the overlay: it leaves at the next end of step B or D, fading in 0.1 s.
// Two guards keep it honest: an overlay that is shown again while marked is kept (the mark is
// cleared; one already fading loses its tag and a new overlay takes its place), and an overlay
// with no cycle in flight (its last cycle was cut short) is removed at once when hidden.
// The activation notification "appDidBecomeAcive" restarts a cycle that was cut short.
class LoadingView : public kit::View {
public:
    static constexpr long kTag = 191919;

    // The overlay with its cycle started (what the overlay's initialiser does).
    static std::shared_ptr<LoadingView> create(const kit::Rect& frame = kit::Rect());
    explicit LoadingView(const kit::Rect& frame = kit::Rect());

    // The view's overlay, or a new one added on top of it with the view's bounds.
    static std::shared_ptr<LoadingView> loadingViewInView(const std::shared_ptr<kit::View>& view);
    // Places the overlay over the whole screen from the view's origin, the dot 44 points above
    // the middle. The text is not shown.
    static void showLoadingMessage(const std::string& text, const std::shared_ptr<kit::View>& view);
    // Asks the view's overlay to go (the flag has no effect: removal always fades).
    static void hideInView(const std::shared_ptr<kit::View>& view, bool animated);
    // Hides at once every overlay asked to go whose swing has not ended yet, so that no toast is
    // drawn over a leaving dot. Runs before each toast.
    static void hideLeavingOverlays();

    // Starts a cycle unless one is marked running or the overlay is stopping.
    void startAnimation();
    void stopAniation();
    void AnimationWithRemove();
    void appDidBecomeAcive();
    void layoutSubviews() override {}

    // Never created: no picture and no text show.
    std::shared_ptr<kit::ImageView> statusImageView;
    std::shared_ptr<kit::Label> messageLabel;
    // The dot, 40 x 40 points.
    std::shared_ptr<kit::View> contentView;

    bool isAnimating() const { return isAnimating_; }
    bool isStopping() const { return isStop_; }
    // Whether a swing cycle is still under way.
    bool hasCycleInFlight() const { return cyclesInFlight_ > 0; }

private:
    enum class Step { A, B, C, D };
    void runStep(Step step);
    void stepFinished(Step step, bool finished);
    void endCycle();
    void placeDot();

    bool isAnimating_ = false;
    bool isStop_ = false;
    bool removing_ = false;
    int cyclesInFlight_ = 0;
    sys::ObserverToken activation_;
};

}  // namespace ravo
