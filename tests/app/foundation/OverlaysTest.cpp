/*
 * Checks what is laid over a controller's view: the swinging loading dot, the retry view after a
 * failed load, and the "no information" label. Free functions that take the controller show and
 * hide them, and the tests find the results among its subviews. Time moves only by advance, so the
 * figures are tied to the dot's 2.3-second cycle, its checkpoint at 1.1 seconds and the 0.1-second
 * fade. A hide normally takes effect at a checkpoint, which is why the tests tell running,
 * stopping, fading and idle overlays apart.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "kit/Animation.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/Screen.h"
#include "kit/Toast.h"
#include "kit/ViewController.h"
#include "kit/Window.h"
#include "parts/LoadingView.h"
#include "parts/RVLoadingFailedView.h"
#include "parts/ViewControllerHUD.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"
#include "sys/Device.h"
#include "sys/NotificationCenter.h"

namespace ravo {
namespace {

namespace ui = test::ui;

class OverlaysTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        screen_ = std::make_shared<kit::ViewController>();
        show(screen_);
    }

    // Null when no overlay is in place. With a leaving and a fresh overlay both present it gives
    // the one the tag lookup finds, so tests keep their own pointer to the leaving one.
    std::shared_ptr<LoadingView> overlay() const {
        return std::dynamic_pointer_cast<LoadingView>(screen_->view()->viewWithTag(LoadingView::kTag));
    }
    // Counts direct subviews by class, so a second overlay is noticed even though a tag lookup
    // returns a single view.
    int overlayCount() const {
        int count = 0;
        for (const auto& view : screen_->view()->subviews()) count += kit::isKindOf<LoadingView>(view.get());
        return count;
    }
    // The dot's transform at the outer end of a swing: half size and moved sideways, with a
    // negative shift for the left.
    static kit::Transform3D swung(double shift) {
        return kit::Transform3D::makeScale(0.5, 0.5, 0.5).translated(shift, 0, 0);
    }

    std::shared_ptr<kit::ViewController> screen_;
};

TEST_F(OverlaysTest, ShowingAddsOneScreenSizedOverlayWithABlueDotAndNoText) {
    showLoadingWithMessage(*screen_, "正在加载");
    // The second show finds the overlay already running and adds none. The message passed by the
    // first call isn't displayed either.
    showLoadingWithMessage(*screen_);
    ASSERT_EQ(overlayCount(), 1);
    auto loading = overlay();
    const kit::Rect screen = kit::Screen::bounds();
    EXPECT_EQ(loading->frame(), kit::Rect(0, 0, screen.width(), screen.height()));
    EXPECT_EQ(loading->backgroundColor(), gfx::Color::white(1, 0.4));
    ASSERT_EQ(loading->subviews().size(), 1u);  // the dot alone: no label
    const auto& dot = loading->contentView;
    EXPECT_EQ(dot->bounds().size, (kit::Size{40, 40}));
    EXPECT_EQ(dot->center(), (kit::Point{screen.width() / 2, screen.height() / 2 - 44}));
    // A radius of 20 on a 40-point square makes it a circle.
    EXPECT_EQ(dot->layer().cornerRadius(), 20);
    EXPECT_EQ(dot->backgroundColor(), ColorRGBWithString("#3ba5cc"));
}

TEST_F(OverlaysTest, TheDotSwingsLeftBackRightBackEvery2Point3Seconds) {
    showLoadingWithMessage(*screen_);
    const auto& dot = overlay()->contentView;
    const double half = 187.5;  // half the 375-point screen
    // The model value is each step's end value from the step's start.
    const std::vector<std::pair<double, kit::Transform3D>> timeline = {{0.0, swung(-half)},
                                                                       {0.55, kit::Transform3D()},
                                                                       {1.15, swung(half)},
                                                                       {1.75, kit::Transform3D()},
                                                                       {2.35, swung(-half)}};
    double now = 0;
    for (const auto& [at, transform] : timeline) {
        // advance takes a span, not a moment, so the clock moves by the gaps: 0.55 and then 0.6
        // three times. The last sample, at 2.35, lies just past the 2.3-second cycle and finds the
        // first swing again.
        advance(at - now);
        now = at;
        EXPECT_EQ(dot->layer().transform(), transform) << "at " << at;
    }
    EXPECT_TRUE(overlay()->isAnimating());
}

TEST_F(OverlaysTest, HidingWaitsForTheNextCheckpointThenFades) {
    showLoadingWithMessage(*screen_);
    advance(0.2);
    // Hidden at 0.2, but the overlay stays until the checkpoint. The first look is at 1.05, before
    // it; the second at 1.15, within the fade; the last at 1.25, after the fade has ended at 1.2.
    hideLoading(*screen_);
    advance(0.85);  // step B ends at 1.1
    EXPECT_NE(overlay(), nullptr);
    advance(0.1);  // the fade of 0.1 s has begun
    ASSERT_NE(overlay(), nullptr);
    // The alpha already holds the fade's end value while the view is still in place.
    EXPECT_EQ(overlay()->alpha(), 0);
    advance(0.1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(overlayCount(), 0);
}

TEST_F(OverlaysTest, AToastHidesALeavingDotAtOnceButNotOneStillLoading) {
    showLoadingWithMessage(*screen_);
    advance(0.2);
    kit::Toast::show("还在加载时的提示");
    ASSERT_NE(overlay(), nullptr);
    EXPECT_FALSE(overlay()->isHidden());

    hideLoading(*screen_);
    // Kept because overlay() will find the new dot once another load starts.
    auto leaving = overlay();
    ASSERT_NE(leaving, nullptr);
    kit::Toast::show("加载失败");
    // The hidden dot remains a subview; its removal still waits for the swing, as checked below.
    EXPECT_TRUE(leaving->isHidden());
    // A new load gets a dot of its own; the hidden one still goes when its swing ends.
    showLoadingWithMessage(*screen_);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_NE(overlay(), leaving);
    EXPECT_FALSE(overlay()->isHidden());
    // Three seconds outlast a full cycle and the fade, so the old dot must be gone while the new
    // one keeps running.
    advance(3);
    EXPECT_EQ(leaving->superview(), nullptr);
    EXPECT_EQ(overlayCount(), 1);
}

TEST_F(OverlaysTest, ADotShownAfterAToastStaysUnderIt) {
    auto toast = kit::Toast::show("支付失败", screen_->view());
    showLoadingWithMessage(*screen_);
    ASSERT_NE(overlay(), nullptr);
    const auto& subviews = screen_->view()->subviews();
    // The last subview is drawn on top, so the overlay has to be inserted below a toast that is
    // already there.
    EXPECT_EQ(subviews.back(), toast);
    EXPECT_NE(std::find(subviews.begin(), subviews.end(), overlay()), subviews.end());
}

TEST_F(OverlaysTest, AShowBetweenHideAndCheckpointKeepsTheOverlayUntilTheFinalHide) {
    showLoadingWithMessage(*screen_);
    advance(0.3);
    hideLoading(*screen_);
    advance(0.3);
    // At 0.6 the stop is requested but the checkpoint at 1.1 hasn't come, so this show withdraws
    // the request and keeps the same overlay.
    showLoadingWithMessage(*screen_);
    // Five seconds cover two full cycles, so a stop that was still pending would have removed the
    // overlay by now.
    advance(5);
    ASSERT_EQ(overlayCount(), 1);
    EXPECT_FALSE(overlay()->isStopping());
    EXPECT_EQ(overlay()->alpha(), 1);

    hideLoading(*screen_);
    // Longer than one cycle plus the fade, 2.4 seconds in all, so it suffices wherever in its
    // cycle the dot happens to be.
    advance(2.5);
    EXPECT_EQ(overlayCount(), 0);
}

TEST_F(OverlaysTest, AShowDuringTheFadePutsAFreshOverlayInPlace) {
    showLoadingWithMessage(*screen_);
    hideLoading(*screen_);
    advance(1.15);  // fading since 1.1
    auto leaving = overlay();
    ASSERT_NE(leaving, nullptr);
    // A fade that has begun isn't turned back. The show adds a second overlay, and the end of the
    // old fade must remove the old one only.
    showLoadingWithMessage(*screen_);
    auto fresh = overlay();
    ASSERT_NE(fresh, leaving);
    advance(3);
    EXPECT_EQ(leaving->superview(), nullptr);
    EXPECT_EQ(overlay(), fresh);
    EXPECT_EQ(overlayCount(), 1);
}

TEST_F(OverlaysTest, HidingWithNothingShownOrAnIdleOverlayLeavesNoOverlay) {
    hideLoading(*screen_);
    EXPECT_EQ(overlayCount(), 0);

    // A cycle cut short in its last step leaves the overlay idle: hiding takes it away at once.
    showLoadingWithMessage(*screen_);
    advance(1.8);
    // At 1.8 the dot is in its last step. Ending that step early starts no new cycle, so the
    // overlay stays visible but idle once the loop has run the completions.
    kit::Animation::cutShortAll();
    runUntilIdle();
    ASSERT_FALSE(overlay()->hasCycleInFlight());
    // An idle overlay has no checkpoint ahead; waiting for one would leave it on the screen for
    // good.
    hideLoading(*screen_);
    EXPECT_EQ(overlayCount(), 0);
}

TEST_F(OverlaysTest, ActivationRestartsAnIdleOverlayAndNothingElse) {
    showLoadingWithMessage(*screen_);
    auto loading = overlay();
    // Notifications are matched by text, so this spelling has to be the same as the one the
    // overlay listens for.
    sys::NotificationCenter::defaultCenter().post("appDidBecomeAcive");
    EXPECT_TRUE(loading->isAnimating());

    advance(1.8);
    kit::Animation::cutShortAll();
    runUntilIdle();
    ASSERT_FALSE(loading->isAnimating());
    sys::NotificationCenter::defaultCenter().post("appDidBecomeAcive");
    EXPECT_TRUE(loading->isAnimating());
    EXPECT_TRUE(loading->hasCycleInFlight());

    // A running overlay ignores further starts; a stopping one never starts again.
    loading->startAnimation();
    loading->stopAniation();
    advance(1.8);
    kit::Animation::cutShortAll();
    runUntilIdle();
    // The stop request outlives the cut-short cycle: becoming active again must not revive an
    // overlay that was told to go.
    sys::NotificationCenter::defaultCenter().post("appDidBecomeAcive");
    EXPECT_FALSE(loading->hasCycleInFlight());
}

class RetryViewTest : public OverlaysTest {
protected:
    // Gives the views in the order they were added, 0 being the earliest, or null when there are
    // fewer. It goes by class because retry views share one tag, so a tag lookup couldn't pick out
    // the second.
    std::shared_ptr<RVLoadingFailedView> retryView(std::size_t index = 0) const {
        std::vector<std::shared_ptr<RVLoadingFailedView>> found;
        for (const auto& view : screen_->view()->subviews()) {
            if (auto retry = std::dynamic_pointer_cast<RVLoadingFailedView>(view)) found.push_back(retry);
        }
        return index < found.size() ? found[index] : nullptr;
    }
};

TEST_F(RetryViewTest, ThePictureIsCentredAtItsOwnSizeFromVersionEightAndHalfSizeBefore) {
    struct Case {
        std::string version;
        std::string picture;
        double factor;
    };
    const kit::Size area = screen_->view()->frame().size;
    // The version "10.2" also catches a comparison by characters, which would place it before "8"
    // and choose the older picture.
    for (const Case& c :
         std::vector<Case>{{"10.2", "bg_empty_view.png", 1}, {"7.1", "bg_empty_view@2x.png", 0.5}}) {
        auto facts = sys::Device::facts();
        facts.systemVersion = c.version;
        // Set before the view is shown, since the version decides which picture it gets and at
        // what size.
        sys::Device::setFacts(facts);
        showLoadFailedWithBlock(*screen_, {});
        auto retry = retryView();
        ASSERT_NE(retry, nullptr);
        EXPECT_EQ(retry->frame(), kit::Rect(0, 0, area.width, area.height));
        EXPECT_EQ(retry->tag(), RVLoadingFailedView::kTag);
        const auto& image = retry->imageView->image();
        ASSERT_NE(image, nullptr) << c.version;
        EXPECT_EQ(image->resourceName(), c.picture);
        const kit::Size size{image->size().width * c.factor, image->size().height * c.factor};
        EXPECT_EQ(retry->imageView->frame().size, size) << c.version;
        EXPECT_DOUBLE_EQ(retry->imageView->frame().midX(), area.width / 2) << c.version;
        // Removed so that index 0 finds the new view in the next round.
        retry->removeFromSuperview();
    }
}

TEST_F(RetryViewTest, ATapOnThePictureRunsTheBlockAtOnceAndFadesTheViewAway) {
    int retries = 0;
    showLoadFailedWithBlock(*screen_, [&] { ++retries; });
    auto retry = retryView();
    settle();
    ASSERT_TRUE(ui::tap(retry->imageView));
    EXPECT_EQ(retries, 1);
    // The block has already run while the view is still there, so a retry doesn't wait for the
    // fade.
    EXPECT_NE(retry->superview(), nullptr);
    advance(0.2);
    EXPECT_EQ(retry->superview(), nullptr);
}

TEST_F(RetryViewTest, ALineUnderThePictureSaysWhatToDoAndATapOnItRetries) {
    int retries = 0;
    showLoadFailedWithBlock(*screen_, [&] { ++retries; });
    auto retry = retryView();
    settle();
    auto hint = ui::findShownLabel(RVLoadingFailedView::kHint);
    ASSERT_NE(hint, nullptr);
    // Ties the label found by its text on the screen to the view's own member.
    EXPECT_EQ(hint, retry->hintLabel);
    EXPECT_GT(hint->frame().minY(), retry->imageView->frame().maxY());
    ASSERT_TRUE(ui::tap(hint));
    EXPECT_EQ(retries, 1);
}

TEST_F(RetryViewTest, ATapBesideThePictureDoesNothingAndReachesNothingBelow) {
    int below = 0;
    auto button = std::make_shared<kit::Button>(kit::Rect(0, 0, 100, 60));
    button->addTarget(kit::ControlEvent::TouchUpInside, [&] { ++below; });
    // Added before the retry view and so beneath it. The tap at 50, 30 hits the middle of the 100
    // by 60 button, which would count it if the retry view let touches through.
    screen_->view()->addSubview(button);
    int retries = 0;
    showLoadFailedWithBlock(*screen_, [&] { ++retries; });
    settle();
    ui::tapAt(screen_->view()->convertPoint({50, 30}, nullptr));
    // Long enough for a fade to finish, so a view that is still present was never dismissed.
    advance(1);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(retries, 0);
    EXPECT_NE(retryView(), nullptr);
}

TEST_F(RetryViewTest, WithTwoRetryViewsATapFadesTheEarlierOneAndRunsTheTappedOnesBlock) {
    std::vector<std::string> ran;
    showLoadFailedWithBlock(*screen_, [&] { ran.push_back("first"); });
    showLoadFailedWithBlock(*screen_, [&] { ran.push_back("second"); });
    auto first = retryView(0);
    auto second = retryView(1);
    settle();
    second->tapImage();
    advance(0.3);
    // The block comes from the tapped view, while the view that fades is the earlier one; the
    // tapped view stays.
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_NE(second->superview(), nullptr);
}

class NoMessageTest : public OverlaysTest {};

TEST_F(NoMessageTest, EachShowAddsALabelAndHideHidesOnlyPlainDirectLabels) {
    // This subclass and the nested label below carry the right tag but must survive the hide, one
    // for its class and the other for its depth.
    class OtherLabel : public kit::Label {};
    auto subclassed = std::make_shared<OtherLabel>();
    subclassed->setTag(kNoMessageTag);
    auto holder = std::make_shared<kit::View>();
    auto deeper = std::make_shared<kit::Label>();
    deeper->setTag(kNoMessageTag);
    holder->addSubview(deeper);
    screen_->view()->addSubview(subclassed);
    screen_->view()->addSubview(holder);

    showNoMessage(*screen_);
    showNoMessage(*screen_);
    std::vector<std::shared_ptr<kit::Label>> added;
    for (const auto& view : screen_->view()->subviews()) {
        // Matches the exact class, which leaves out the subclassed label and makes the static cast
        // below valid.
        if (kit::isMemberOf<kit::Label>(view.get()))
            added.push_back(std::static_pointer_cast<kit::Label>(view));
    }
    ASSERT_EQ(added.size(), 2u);
    const auto& label = *added[0];
    EXPECT_EQ(label.text(), "暂无相关信息");
    EXPECT_EQ(label.tag(), kNoMessageTag);
    EXPECT_EQ(label.bounds().size, (kit::Size{200, 40}));
    // The label is placed by the window's centre, 40 points above it, not by the size of the
    // controller's view.
    const kit::Point centre = window()->center();
    EXPECT_EQ(label.center(), (kit::Point{centre.x, centre.y - 40}));

    hideNoMessage(*screen_);
    EXPECT_TRUE(added[0]->isHidden());
    EXPECT_TRUE(added[1]->isHidden());
    EXPECT_NE(added[0]->superview(), nullptr);  // hidden, not removed
    EXPECT_FALSE(subclassed->isHidden());
    EXPECT_FALSE(deeper->isHidden());
}

}  // namespace
}  // namespace ravo
