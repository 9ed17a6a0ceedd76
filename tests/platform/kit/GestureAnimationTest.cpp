/*
 * Sends synthetic touches to gesture recognizers and moves a test clock past running animations,
 * then checks what their callbacks recorded. The gesture tests hang recognizers on one view in the
 * window and touch it in window coordinates; the callbacks write to locals captured by reference,
 * so those locals must outlive every touch. In the animation tests, `advance` passes time and
 * `runUntilIdle` lets queued completions run. Completions push their flag into a vector, which
 * shows both how often they ran and whether the animation finished.
 */
#include <memory>
#include <string>
#include <vector>

#include "kit/Animation.h"
#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/Layer.h"
#include "kit/PanGestureRecognizer.h"
#include "kit/SwipeGestureRecognizer.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/Transform3D.h"
#include "kit/View.h"
#include "kit/Window.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"

namespace {

using kit::Point;
using kit::Rect;
using ravo::test::UiTest;
namespace ui = ravo::test::ui;

class GestureTest : public UiTest {
protected:
    // The view starts 100 points down the window, so window and view coordinates differ in y: a
    // touch at (50, 150) is (50, 50) inside the view. The tag lets a callback prove which view its
    // recognizer sits on.
    std::shared_ptr<kit::View> area() {
        auto v = std::make_shared<kit::View>(Rect(0, 100, 375, 300));
        v->setTag(42);
        window()->addSubview(v);
        return v;
    }
    kit::Application& app = kit::Application::shared();
};

TEST_F(GestureTest, TapsCountTapsAndFingers) {
    auto v = area();
    int single = 0, twice = 0, twoFingers = 0;
    long seenTag = 0;
    Point seenAt;
    auto one = std::make_shared<kit::TapGestureRecognizer>([&](kit::GestureRecognizer& r) {
        ++single;
        seenTag = r.view()->tag();
        seenAt = r.locationInView(r.view().get());
    });
    auto two = std::make_shared<kit::TapGestureRecognizer>([&] { ++twice; });
    two->setNumberOfTapsRequired(2);
    auto fingers = std::make_shared<kit::TapGestureRecognizer>([&] { ++twoFingers; });
    fingers->setNumberOfTouchesRequired(2);
    for (auto& r : {one, two, fingers}) {
        r->setDelegate({});
        v->addGestureRecognizer(r);
    }
    // Answers yes for every pair, so the single tap, double tap and two-finger recognizers can all
    // act on the same touches. Without it, one of them succeeding could keep the others from
    // counting.
    struct Together : kit::GestureRecognizerDelegate {
        bool shouldRecognizeSimultaneouslyWithGestureRecognizer(kit::GestureRecognizer&,
                                                                kit::GestureRecognizer&) override {
            return true;
        }
    };
    auto together = std::make_shared<Together>();
    for (auto& r : {one, two, fingers}) r->setDelegate(together);

    app.tap({50, 150});
    EXPECT_EQ(single, 1);
    EXPECT_EQ(seenTag, 42);
    EXPECT_EQ(seenAt, (Point{50, 50}));
    EXPECT_EQ(twice, 0);
    // The second tap comes 0.2 s after the first, which is soon enough to make a double tap. After
    // the later pause of a full second, the next tap starts a new count.
    advance(0.2);
    app.tap({52, 151});
    EXPECT_EQ(twice, 1);
    advance(1);
    app.tap({52, 151});  // too late to count as a second tap
    EXPECT_EQ(twice, 1);

    app.beginTouches({{50, 150}, {80, 150}});
    app.endTouches({{50, 150}, {80, 150}});
    EXPECT_EQ(twoFingers, 1);

    ui::drag({50, 150}, {30, 0});  // a moving finger is no tap
    // The three are the one-finger taps at (50, 150), (52, 151) and (52, 151). The single tap
    // recognizer also counts the second half of the double tap, while the two-finger touch and the
    // drag add nothing.
    EXPECT_EQ(single, 3);
}

TEST_F(GestureTest, ATapOnAControlGoesToTheControlNotToATapOnItsParent) {
    auto v = area();
    int parentTaps = 0, buttonTaps = 0;
    v->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([&] { ++parentTaps; }));
    auto button = std::make_shared<kit::Button>(Rect(10, 10, 80, 40));
    button->addTarget(kit::ControlEvent::TouchUpInside, [&] { ++buttonTaps; });
    v->addSubview(button);
    // The button covers (10, 110) to (90, 150) in the window, inside the parent, so the parent's
    // recognizer would count this tap if the control did not take it.
    EXPECT_TRUE(ui::tap(button));
    EXPECT_EQ(buttonTaps, 1);
    EXPECT_EQ(parentTaps, 0);

    // A control with interaction off lets the tap reach the parent's recognizer.
    button->setUserInteractionEnabled(false);
    ui::tap(button);
    EXPECT_EQ(parentTaps, 1);
}

TEST_F(GestureTest, ARecognizedTapCancelsTheTouchesOfTheViewUnderIt) {
    // Notes the order in which touch callbacks arrive. Moves are not recorded, so a plain tap
    // leaves exactly two entries.
    struct Tracker : kit::View {
        using View::View;
        std::vector<std::string> seen;
        void touchesBegan(const kit::TouchSet&, const kit::Event&) override { seen.push_back("began"); }
        void touchesEnded(const kit::TouchSet&, const kit::Event&) override { seen.push_back("ended"); }
        void touchesCancelled(const kit::TouchSet&, const kit::Event&) override {
            seen.push_back("cancelled");
        }
    };
    auto v = area();
    auto tracker = std::make_shared<Tracker>(Rect(0, 0, 100, 100));
    v->addSubview(tracker);
    // The recognizer sits on the parent, not on the tracker, so this also shows that recognition
    // cancels touches already delivered to a subview.
    auto tap = std::make_shared<kit::TapGestureRecognizer>([] {});
    v->addGestureRecognizer(tap);
    ui::tap(tracker);
    EXPECT_EQ(tracker->seen, (std::vector<std::string>{"began", "cancelled"}));
    tracker->seen.clear();
    tap->setCancelsTouchesInView(false);
    ui::tap(tracker);
    EXPECT_EQ(tracker->seen, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(GestureTest, SwipeRightAndPanTranslation) {
    auto v = area();
    int swipes = 0;
    // No direction is set, so the default, rightwards, applies: 80 points to the left do not
    // count, while 80 to the right with 5 points of downward drift do.
    auto swipe = std::make_shared<kit::SwipeGestureRecognizer>([&] { ++swipes; });
    v->addGestureRecognizer(swipe);
    ui::drag({20, 200}, {-80, 0});
    EXPECT_EQ(swipes, 0);
    ui::drag({20, 200}, {80, 5});
    EXPECT_EQ(swipes, 1);
    v->removeGestureRecognizer(swipe);

    std::vector<kit::GestureRecognizerState> states;
    Point last;
    auto pan = std::make_shared<kit::PanGestureRecognizer>([&](kit::GestureRecognizer& r) {
        states.push_back(r.state());
        // The cast is valid because this callback is given to a pan recognizer and to no other
        // kind.
        last = static_cast<kit::PanGestureRecognizer&>(r).translationInView(v.get());
    });
    pan->setMaximumNumberOfTouches(1);
    v->addGestureRecognizer(pan);
    ui::drag({100, 200}, {0, 60}, 3);
    // Stops the test here if the pan never reported, since `front` and `back` on an empty vector
    // are undefined.
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), kit::GestureRecognizerState::Began);
    EXPECT_EQ(states.back(), kit::GestureRecognizerState::Ended);
    // The translation is measured from the start of the drag, not from the previous move, so the
    // last callback holds the whole 60 points.
    EXPECT_EQ(last, (Point{0, 60}));

    // Drops the states of the one-finger drag, so that anything found below must come from the
    // two-finger one.
    states.clear();
    app.beginTouches({{100, 200}, {150, 200}});  // two fingers: more than the maximum
    app.moveTouches({{100, 260}, {150, 260}});
    app.endTouches({{100, 260}, {150, 260}});
    EXPECT_TRUE(states.empty());
}

class AnimationTest : public UiTest {};

TEST_F(AnimationTest, ValuesChangeAtOnceAndTheCompletionRunsWhenTheClockHasPassed) {
    auto v = std::make_shared<kit::View>(Rect(0, 0, 40, 40));
    window()->addSubview(v);
    std::vector<bool> finished;
    // The two times add up to 0.6 s. That is why nothing has finished after 0.59 s and the
    // completion has run after another 0.01 s.
    kit::Animation::animate(
        0.5, 0.1, kit::AnimationOptions::CurveEaseOut,
        [&] {
            v->setAlpha(0);
            v->layer().setTransform(kit::Transform3D::makeScale(0.5, 0.5, 0.5));
        },
        [&](bool done) { finished.push_back(done); });
    // The view already holds the end value when `animate` returns; what runs on over time is
    // tracked by the layer, under one key for each changed property, until the animation ends.
    EXPECT_EQ(v->alpha(), 0);
    auto keys = v->layer().animationKeys();
    EXPECT_EQ(keys, (std::vector<std::string>{"opacity", "transform"}));
    advance(0.59);
    EXPECT_TRUE(finished.empty());
    advance(0.01);
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_TRUE(v->layer().animationKeys().empty());

    // Even with no duration and nothing to animate, the completion is queued rather than called
    // directly, so callers can rely on it running after their own code has gone on.
    kit::Animation::animate(
        0, [] {}, [&](bool done) { finished.push_back(done); });
    EXPECT_EQ(finished.size(), 1u);  // never inside the call
    runUntilIdle();
    EXPECT_EQ(finished.size(), 2u);
}

TEST_F(AnimationTest, LeavingTheForegroundCutsAnimationsShort) {
    auto v = std::make_shared<kit::View>(Rect(0, 0, 40, 40));
    std::vector<bool> finished;
    kit::Animation::animate(
        0.5,
        [&] {
            v->setCenter({100, 100});
        },
        [&](bool done) { finished.push_back(done); });
    kit::Animation::animate(
        0.5, [&] { v->setAlpha(0.5); }, [&](bool done) { finished.push_back(done); });
    // Going to the background ends both animations early, with false as their flag. The later
    // `advance(1)` passes their normal end at 0.5 s, which would expose a second call of either
    // completion.
    kit::Application::shared().enterBackground();
    runUntilIdle();
    EXPECT_EQ(finished, (std::vector<bool>{false, false}));
    advance(1);
    EXPECT_EQ(finished.size(), 2u);  // not again
    EXPECT_EQ(kit::Animation::runningCount(), 0u);

    // Back in the foreground first, so that the next animation is not cut short by the background
    // state.
    kit::Application::shared().becomeActive();
    kit::Animation::animate(
        0.5,
        [&] {
            v->setCenter({0, 0});
        },
        [&](bool done) { finished.push_back(done); });
    v->layer().removeAllAnimations();
    runUntilIdle();
    EXPECT_EQ(finished.back(), false);
}

TEST_F(AnimationTest, TransitionsSwapOrShowAndHideViews) {
    auto parent = std::make_shared<kit::View>(Rect(0, 0, 100, 100));
    auto from = std::make_shared<kit::View>(), to = std::make_shared<kit::View>(),
         other = std::make_shared<kit::View>();
    parent->addSubview(from);
    parent->addSubview(other);
    bool done = false;
    kit::Animation::transition(from, to, 0.25, kit::AnimationOptions::TransitionFlipFromBottom,
                               [&](bool finished) { done = finished; });
    // The swap is done before `transition` returns: `to` takes the place of `from` in front of
    // `other`, and `from` has no parent. The completion alone waits for the 0.25 s.
    EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<kit::View>>{to, other}));
    EXPECT_EQ(from->superview(), nullptr);
    advance(0.25);
    EXPECT_TRUE(done);

    // Both views must share the parent here, because with `ShowHideTransitionViews` the transition
    // flips their hidden flags and leaves the outgoing view where it is.
    parent->addSubview(from);
    kit::Animation::transition(
        to, from, 0.25,
        kit::AnimationOptions::TransitionFlipFromBottom | kit::AnimationOptions::ShowHideTransitionViews);
    EXPECT_TRUE(to->isHidden());
    EXPECT_FALSE(from->isHidden());
    EXPECT_EQ(to->superview(), parent);
}

}  // namespace
