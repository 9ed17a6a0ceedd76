/*
 * Runs a view tree's root: swaps the root controller with its appearance calls, gathers layout and
 * display into one posted pass, and carries touches from finger down to lift. A touch-down builds
 * a Sequence from the view hit and the recognizers on it and its ancestors; moves, lifts and
 * cancels then work on that same Sequence, with recognizers told before the view. Handlers may
 * cancel or replace the sequence at any step, so each method holds its own reference to it.
 */
#include "kit/Window.h"

#include <cmath>

#include "kit/Application.h"
#include "kit/Control.h"
#include "kit/GestureRecognizer.h"
#include "kit/ViewController.h"
#include "kit/detail/GestureArena.h"
#include "sys/Clock.h"
#include "sys/Device.h"
#include "sys/RunLoop.h"

namespace kit {

namespace {

constexpr double kMultiTapInterval = 0.35;
constexpr double kMultiTapDistance = 20;
// Laying out one view can mark another, so update repeats the pass; the bound ends a layout that
// keeps marking itself, and display then goes ahead with what there is.
constexpr int kMaxLayoutRounds = 8;

bool subtreeNeedsLayout(const View& view) {
    if (view.needsLayout()) return true;
    for (auto& sub : view.subviews()) {
        if (subtreeNeedsLayout(*sub)) return true;
    }
    return false;
}

}  // namespace

// What one touch keeps from down to lift. The view is fixed at touch-down, even if the finger
// later leaves it, and viewCancelled, once set, shuts the view out until the sequence ends.
struct Window::Sequence {
    TouchSet touches;
    std::shared_ptr<View> view;
    detail::GestureArena arena;
    bool viewCancelled = false;
};

Window::Window(const Rect& frame) : View(frame) {
    // Calls the base directly, so the override's announcements to the application and the root
    // controller play no part in construction.
    View::setHidden(true);
}

Window::~Window() = default;

// The appearance calls bracket the change in the tree: begin comes before a view is removed or
// added, end after it. The local old keeps the leaving controller alive until the swap is over. A
// hidden window swaps views without these calls; setHidden makes them when it is shown.
void Window::setRootViewController(const std::shared_ptr<ViewController>& controller) {
    if (controller == root_) return;
    auto old = root_;
    bool visible = !isHidden();
    if (old) {
        if (visible) old->beginAppearanceTransition(false, false);
        // Asking for view() could load it, so a controller whose view was never loaded is left
        // alone.
        if (old->isViewLoaded()) old->view()->removeFromSuperview();
        if (visible) old->endAppearanceTransition();
    }
    root_ = controller;
    if (!controller) return;
    if (visible) controller->beginAppearanceTransition(true, false);
    auto view = controller->view();
    view->setFrame(rootViewFrame());
    addSubview(view);
    if (visible) controller->endAppearanceTransition();
}

Rect Window::rootViewFrame() const {
    // Before version 7 the root view starts below the status bar.
    if (sys::Device::majorVersion() >= 7 || Application::shared().isStatusBarHidden()) return bounds();
    return Rect(0, Screen::kStatusBarHeight, bounds().width(), bounds().height() - Screen::kStatusBarHeight);
}

void Window::makeKeyAndVisible() {
    makeKeyWindow();
    setHidden(false);
}

void Window::makeKeyWindow() {
    Application::shared().setKeyWindow(sharedOf(this));
}

bool Window::isKeyWindow() const {
    return Application::shared().keyWindow().get() == this;
}

// The flag changes first, so the application and the root controller already see the new state
// when they are told. An unchanged value returns early, which keeps appearance calls from being
// repeated.
void Window::setHidden(bool hidden) {
    if (hidden == isHidden()) return;
    View::setHidden(hidden);
    auto self = sharedOf(this);
    if (!self) return;
    Application::shared().windowVisibilityChanged(self);
    if (root_) {
        root_->beginAppearanceTransition(!hidden, false);
        root_->endAppearanceTransition();
    }
    if (!hidden) scheduleUpdate();
}

// However many changes ask for a pass, one is posted until it runs. The flag is cleared before
// update so that a change made during the pass can post the next one, and the weak pointer lets
// the window go away while a pass is waiting.
void Window::scheduleUpdate() {
    if (updatePosted_ || isHidden()) return;
    auto weak = weakOf(this);
    if (weak.expired()) return;
    updatePosted_ = true;
    sys::RunLoop::main().post([weak] {
        if (auto window = weak.lock()) {
            window->updatePosted_ = false;
            window->update();
        }
    });
}

void Window::update() {
    for (int round = 0; round < kMaxLayoutRounds && subtreeNeedsLayout(*this); ++round) layoutIfNeeded();
    displayIfNeeded();
}

// Touches

void Window::beginTouches(const std::vector<Point>& points) {
    // Only one sequence runs at a time: a new touch-down first cancels the one under way.
    if (sequence_) cancelTouches();
    if (points.empty()) return;
    auto keep = sharedOf(this);
    // The first finger alone picks the view; the other touches are given to that same view
    // wherever they lie.
    auto hit = hitTest(points.front(), nullptr);
    if (!hit) return;
    double now = sys::now();
    // For example, after a single tap lifted at 10.0 s, a touch-down at 10.3 s and 12 points away
    // has tap count 2; at 10.4 s it starts again at 1.
    bool repeat = now - lastTapTime_ <= kMultiTapInterval &&
                  std::hypot(points.front().x - lastTapPoint_.x, points.front().y - lastTapPoint_.y) <=
                      kMultiTapDistance;
    int tapCount = repeat ? lastTapCount_ + 1 : 1;

    auto sequence = std::make_shared<Sequence>();
    sequence->view = hit;
    for (Point p : points) {
        sequence->touches.push_back(
            std::make_shared<Touch>(hit, weakOf(this), Touch::State{TouchPhase::Began, tapCount, now, p, p}));
    }
    bool onControl = dynamic_cast<Control*>(hit.get()) != nullptr;
    // Members are gathered from the hit view outwards, so inner recognizers hear each touch before
    // those of their ancestors.
    for (View* v = hit.get(); v; v = v->superviewPointer()) {
        for (auto& recognizer : v->gestureRecognizers()) {
            if (!recognizer->isEnabled()) continue;
            // A press on a control must not also count as a tap on a container around it. The
            // control's own single taps stay, as do ancestors' other recognizers, such as those
            // that drag.
            if (onControl && v != hit.get() && recognizer->isSingleTap()) continue;
            sequence->arena.members.push_back(recognizer);
        }
    }
    sequence_ = sequence;
    // Every recognizer joins the arena before the first one handles the touch, as a recognizer may
    // already settle something there in touchesBegan.
    for (auto& recognizer : sequence->arena.members) recognizer->beginSequence(&sequence->arena);
    Event event{sequence->touches, now};
    for (auto& recognizer : sequence->arena.members) recognizer->touchesBegan(sequence->touches, event);
    deliver(sequence, TouchPhase::Began);
}

void Window::moveTouches(const std::vector<Point>& points) {
    auto sequence = sequence_;
    if (!sequence) return;
    auto keep = sharedOf(this);
    double now = sys::now();
    for (std::size_t i = 0; i < sequence->touches.size() && i < points.size(); ++i) {
        auto& touch = sequence->touches[i];
        // The last value is the touch's previous location, read before the update replaces it.
        // Fingers without a matching point stay where they were, and surplus points are ignored.
        touch->update({TouchPhase::Moved, touch->tapCount(), now, points[i], touch->locationInView(nullptr)});
    }
    Event event{sequence->touches, now};
    for (auto& recognizer : sequence->arena.members) {
        if (recognizer->state() != GestureRecognizerState::Failed)
            recognizer->touchesMoved(sequence->touches, event);
    }
    deliver(sequence, TouchPhase::Moved);
}

void Window::endTouches(const std::vector<Point>& points) {
    auto sequence = sequence_;
    if (!sequence) return;
    auto keep = sharedOf(this);
    bool moved = false;
    for (std::size_t i = 0; i < sequence->touches.size() && i < points.size(); ++i) {
        if (sequence->touches[i]->locationInView(nullptr) != points[i]) moved = true;
    }
    // A lift away from the last known place is first sent as a move, so recognizers and the view
    // have followed the finger to its end before they hear Ended.
    if (moved) moveTouches(points);
    // A handler of that move may have cancelled the touch or begun another; this sequence is then
    // already finished.
    if (sequence_ != sequence) return;
    double now = sys::now();
    for (auto& touch : sequence->touches) {
        Point p = touch->locationInView(nullptr);
        touch->update({TouchPhase::Ended, touch->tapCount(), now, p, p});
    }
    Event event{sequence->touches, now};
    for (auto& recognizer : sequence->arena.members) {
        if (recognizer->state() != GestureRecognizerState::Failed)
            recognizer->touchesEnded(sequence->touches, event);
    }
    deliver(sequence, TouchPhase::Ended);
    if (!sequence->touches.empty()) {
        // Kept for the tap count of the next touch-down. A cancelled sequence leaves these values
        // alone.
        lastTapTime_ = now;
        lastTapPoint_ = sequence->touches.front()->locationInView(nullptr);
        lastTapCount_ = sequence->touches.front()->tapCount();
    }
    finish(sequence);
}

void Window::cancelTouches() {
    auto sequence = sequence_;
    if (!sequence) return;
    auto keep = sharedOf(this);
    double now = sys::now();
    for (auto& touch : sequence->touches) {
        Point p = touch->locationInView(nullptr);
        touch->update({TouchPhase::Cancelled, touch->tapCount(), now, p, p});
    }
    Event event{sequence->touches, now};
    for (auto& recognizer : sequence->arena.members) recognizer->touchesCancelled(sequence->touches, event);
    deliver(sequence, TouchPhase::Cancelled);
    finish(sequence);
}

// Runs after the recognizers, so their outcome decides what the view hears. If one claims the
// touch on the second move, the view gets Began, Moved, Cancelled and then nothing, not even the
// lift.
void Window::deliver(const std::shared_ptr<Sequence>& sequence, TouchPhase phase) {
    if (sequence->viewCancelled) return;
    Event event{sequence->touches, sys::now()};
    auto& view = sequence->view;
    if (phase == TouchPhase::Cancelled || sequence->arena.anyCancelsTouches()) {
        sequence->viewCancelled = true;
        // A touch claimed at its very start was never shown to the view, so there is nothing to
        // cancel.
        if (phase != TouchPhase::Began) view->touchesCancelled(sequence->touches, event);
        return;
    }
    switch (phase) {
        case TouchPhase::Began:
            view->touchesBegan(sequence->touches, event);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            view->touchesMoved(sequence->touches, event);
            break;
        case TouchPhase::Ended:
            view->touchesEnded(sequence->touches, event);
            break;
        case TouchPhase::Cancelled:
            break;
    }
}

void Window::finish(const std::shared_ptr<Sequence>& sequence) {
    for (auto& recognizer : sequence->arena.members) recognizer->endSequence();
    // A recognizer or view handler may have started a newer sequence meanwhile, which must stay.
    if (sequence_ == sequence) sequence_.reset();
}

}  // namespace kit
