/*
 * Runs the overlay as a small state machine: startAnimation opens a cycle, runStep animates one
 * step, and stepFinished picks the next step, a new cycle or the removal. Hiding and showing just
 * change flags that stepFinished reads later, so an overlay can outlive the request that asked it
 * to go. The tag decides whether a view's overlay can be found again; setting it to 0 gives the
 * overlay up while its animation runs out.
 */
#include "parts/LoadingView.h"

#include "foundation/ColorHelpers.h"
#include "kit/Animation.h"
#include "kit/Application.h"
#include "kit/Layer.h"
#include "kit/Screen.h"
#include "kit/Toast.h"
#include "kit/Window.h"

namespace ravo {

namespace {

constexpr double kDotSize = 40;
constexpr double kDotRise = 44;
constexpr double kStepDuration = 0.5;
constexpr double kStepPause = 0.1;

}  // namespace

std::shared_ptr<LoadingView> LoadingView::create(const kit::Rect& frame) {
    auto overlay = std::make_shared<LoadingView>(frame);
    // Started here and not in the constructor, because runStep takes a shared pointer to the
    // overlay, which exists only once make_shared has returned.
    overlay->startAnimation();
    return overlay;
}

LoadingView::LoadingView(const kit::Rect& frame) : kit::View(frame) {
    // Each overlay sets the same static function, so setting it again changes nothing.
    kit::Toast::setWillShow(&LoadingView::hideLeavingOverlays);
    activation_ = sys::NotificationCenter::defaultCenter().addObserver(
        this, "appDidBecomeAcive", [this](const sys::Notification&) { appDidBecomeAcive(); });
    contentView = std::make_shared<kit::View>(kit::Rect(0, 0, kDotSize, kDotSize));
    contentView->layer().setCornerRadius(contentView->bounds().height() / 2);
    contentView->setClipsToBounds(true);
    contentView->setBackgroundColor(ColorRGBWithString("#3ba5cc"));
    addSubview(contentView);
    placeDot();
    setBackgroundColor(gfx::Color::white(1, 0.4));
}

void LoadingView::placeDot() {
    // The overlay's centre is used as a point inside it, which fits an overlay placed at the
    // origin. At 320 x 480 the dot's centre is (160, 196).
    const kit::Point centre = center();
    contentView->setCenter({centre.x, centre.y - kDotRise});
}

std::shared_ptr<LoadingView> LoadingView::loadingViewInView(const std::shared_ptr<kit::View>& view) {
    auto overlay = std::dynamic_pointer_cast<LoadingView>(view->viewWithTag(kTag));
    if (overlay && overlay->isStop_) {
        if (overlay->hasCycleInFlight() && !overlay->removing_) {
            // Shown again before it left: it stays for the new request.
            overlay->isStop_ = false;
        } else {
            // Already fading out: let it go and put a fresh one in its place.
            overlay->setTag(0);
            overlay.reset();
        }
    }
    if (overlay) return overlay;
    overlay = create();
    overlay->setTag(kTag);
    overlay->setFrame(view->bounds());
    view->addSubview(overlay);
    // A message already up stays readable over the new dot.
    kit::Toast::bringShownToFront();
    return overlay;
}

void LoadingView::showLoadingMessage(const std::string&, const std::shared_ptr<kit::View>& view) {
    auto overlay = loadingViewInView(view);
    const kit::Rect screen = kit::Screen::bounds();
    overlay->setFrame(kit::Rect(0, 0, screen.width(), screen.height()));
    overlay->contentView->setFrame(kit::Rect(0, 0, kDotSize, kDotSize));
    // layoutSubviews does nothing, so the dot does not follow a new frame and has to be placed
    // again.
    overlay->placeDot();
}

void LoadingView::hideInView(const std::shared_ptr<kit::View>& view, bool) {
    auto overlay = std::dynamic_pointer_cast<LoadingView>(view->viewWithTag(kTag));
    if (!overlay) return;
    overlay->stopAniation();
    // No cycle will reach a checkpoint: an overlay left behind would swallow every touch.
    if (!overlay->hasCycleInFlight() && !overlay->removing_) overlay->removeFromSuperview();
}

namespace {

// Searches the whole tree below the view but does not look inside a leaving overlay. Nothing is
// removed during the walk, so the live list of subviews can be iterated.
void hideLeaving(kit::View& view) {
    for (const auto& sub : view.subviews()) {
        if (auto overlay = std::dynamic_pointer_cast<LoadingView>(sub); overlay && overlay->isStopping()) {
            // Out of sight and out of reuse: a new load puts a fresh overlay in its place, and
            // the swing under way still removes this one when it ends.
            overlay->setTag(0);
            overlay->setHidden(true);
        } else {
            hideLeaving(*sub);
        }
    }
}

}  // namespace

void LoadingView::hideLeavingOverlays() {
    for (const auto& window : kit::Application::shared().windows()) hideLeaving(*window);
}

void LoadingView::startAnimation() {
    // A stopping overlay starts no new cycle; loadingViewInView has to clear the mark first.
    if (isAnimating_ || isStop_) return;
    isAnimating_ = true;
    // A count and not a flag: a step cut short clears isAnimating_ while its cycle goes on, so an
    // activation can start a second cycle beside it, and the count is then 2.
    ++cyclesInFlight_;
    runStep(Step::A);
}

void LoadingView::stopAniation() {
    isStop_ = true;
}

void LoadingView::AnimationWithRemove() {
    // Two cycles may each reach a checkpoint after the stop; the second must not start another
    // fade.
    if (removing_) return;
    removing_ = true;
    // The blocks hold the overlay, so it lives until the fade has ended and it has left its view.
    auto self = kit::sharedOf(this);
    kit::Animation::animate(
        0.1, [self] { self->setAlpha(0); }, [self](bool) { self->removeFromSuperview(); });
}

void LoadingView::appDidBecomeAcive() {
    if (!isAnimating_) startAnimation();
}

void LoadingView::runStep(Step step) {
    const double width = kit::Screen::applicationFrame().width();
    kit::Transform3D transform;
    // On a screen 320 points wide the shift is -160 for A and 160 for C. B and D keep the default
    // transform, which returns the dot to its place at full size.
    if (step == Step::A || step == Step::C) {
        const double shift = step == Step::A ? -width / 2 : width / 2;
        transform = kit::Transform3D::makeScale(0.5, 0.5, 0.5).translated(shift, 0, 0);
    }
    const double delay = step == Step::A ? 0 : kStepPause;
    auto dot = contentView;
    kit::Animation::animate(
        kStepDuration, delay, kit::AnimationOptions::CurveEaseOut,
        [dot, transform] { dot->layer().setTransform(transform); },
        [self = kit::sharedOf(this), step](bool finished) { self->stepFinished(step, finished); });
}

void LoadingView::stepFinished(Step step, bool finished) {
    // B and D end with the dot back in the middle, so the fade does not begin with it at the side.
    const bool checkpoint = step == Step::B || step == Step::D;
    if (checkpoint && isStop_) {
        AnimationWithRemove();
        endCycle();
        return;
    }
    // The cycle still runs its remaining steps; clearing the mark is what lets appDidBecomeAcive
    // start a new one.
    if (!finished) isAnimating_ = false;
    switch (step) {
        case Step::A:
            runStep(Step::B);
            break;
        case Step::B:
            runStep(Step::C);
            break;
        case Step::C:
            runStep(Step::D);
            break;
        case Step::D:
            isAnimating_ = false;
            endCycle();
            // A cycle cut short waits for a restart; an overlay taken out of its view stops.
            if (finished && superviewPointer()) startAnimation();
            break;
    }
}

// Runs once for each started cycle, at a checkpoint after a stop or at the end of D. hideInView
// relies on the count to tell whether a checkpoint is still to come.
void LoadingView::endCycle() {
    --cyclesInFlight_;
}

}  // namespace ravo
