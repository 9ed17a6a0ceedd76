/*
 * Drives base screens inside navigation stacks in a test window and checks what they leave on the
 * bar, the navigation items, the pay state and the view hierarchy. The stack tests start from
 * showStack, then call the screen's methods directly or tap the container of a bar item. The pay
 * state sits in a shared client and the system version in shared device facts, so the tests that
 * check their effect set them first. Results of animated or deferred work are read only after time
 * has been advanced or the pending work has run.
 */
#include <memory>
#include <string>
#include <vector>

#include "api/RVClient.h"
#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "kit/Animation.h"
#include "kit/BarButtonItem.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationBar.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/Screen.h"
#include "parts/LoadingView.h"
#include "parts/RVBaseVC.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"
#include "sys/Device.h"

namespace ravo {
namespace {

namespace ui = test::ui;

class BaseVCTest : public test::UiTest {
protected:
    // Changes one field in a copy of the current facts and installs the whole again, so the other
    // device facts keep their values.
    static void setSystemVersion(const std::string& version) {
        auto facts = sys::Device::facts();
        facts.systemVersion = version;
        sys::Device::setFacts(facts);
    }

    // A stack of `count` base screens, shown in the window.
    std::vector<std::shared_ptr<RVBaseVC>> showStack(int count) {
        // The count must be at least 1, since the first screen becomes the root and front() on an
        // empty vector is undefined.
        std::vector<std::shared_ptr<RVBaseVC>> screens;
        for (int i = 0; i < count; ++i) screens.push_back(std::make_shared<RVBaseVC>());
        navigation_ = std::make_shared<kit::NavigationController>(screens.front());
        show(navigation_);
        // Starts at 1 because screen 0 is already the root. With a count of 3, screens 1 and 2 are
        // pushed in turn, so screens.back() is the one on top.
        for (int i = 1; i < count; ++i) navigation_->pushViewController(screens[i], false);
        settle();
        return screens;
    }

    // Held by the fixture so tests can reach the bar and the stack after showStack returns; a
    // second showStack replaces it.
    std::shared_ptr<kit::NavigationController> navigation_;
};

TEST_F(BaseVCTest, LayoutFlagsAreSetFromSystemSevenOn) {
    struct Case {
        std::string version;
        bool flagsSet;
    };
    // "10.2" guards against comparing versions as text, where "10.2" sorts before "7" and the
    // flags would stay unset.
    for (const Case& c : std::vector<Case>{{"7.0.3", true}, {"10.2", true}, {"6.1", false}}) {
        setSystemVersion(c.version);
        auto screen = std::make_shared<RVBaseVC>();
        // The screen loads its view with no window or stack around it, so the flags may not depend
        // on either.
        screen->loadViewIfNeeded();
        // Comparing two truth values lets one row check both directions: for "6.1" the edges must
        // differ from None and the inset adjustment must stay on.
        EXPECT_EQ(screen->edgesForExtendedLayout() == kit::RectEdge::None, c.flagsSet) << c.version;
        EXPECT_EQ(screen->automaticallyAdjustsScrollViewInsets(), !c.flagsSet) << c.version;
        EXPECT_FALSE(screen->extendedLayoutIncludesOpaqueBars()) << c.version;
    }
}

TEST_F(BaseVCTest, BarLookBackTitleStatusBarAndDelegate) {
    auto screens = showStack(1);
    const auto& bar = navigation_->navigationBar();
    const auto attributes = bar->titleTextAttributes();
    EXPECT_EQ(attributes.font, gfx::Font::boldSystemFont(18));
    EXPECT_EQ(attributes.foregroundColor, gfx::Color::black());
    EXPECT_EQ(attributes.shadowColor, gfx::Color::whiteColor());
    EXPECT_EQ(attributes.shadowOffset, (kit::Size{0, 0}));
    // The tint is read from the shared bar appearance, not from this stack's own bar.
    EXPECT_EQ(kit::NavigationBar::appearance().tintColor, ColorRGBWithString("#3ba5cc"));
    EXPECT_EQ(kit::Application::shared().statusBarStyle(), kit::StatusBarStyle::LightContent);
    EXPECT_EQ(navigation_->delegate().get(), screens[0].get());

    // The next screen shows "返回" to go back, and takes the delegate over.
    auto next = std::make_shared<RVBaseVC>();
    navigation_->pushViewController(next, false);
    settle();
    // Stops the test here on a missing button, because the next check dereferences it.
    ASSERT_NE(bar->backButton(), nullptr);
    EXPECT_EQ(bar->backButton()->titleForState(kit::ControlState::Normal), "返回");
    EXPECT_EQ(navigation_->delegate().get(), next.get());
}

TEST_F(BaseVCTest, TheViewTakesTheScreenWidthOnALaterTurn) {
    auto screen = std::make_shared<RVBaseVC>();
    screen->loadViewIfNeeded();
    // The width is set to 100 after loading, so the screen width seen below must come from work
    // that was still pending. The height of 300 has to survive that work.
    screen->view()->setFrame(kit::Rect(0, 0, 100, 300));
    runUntilIdle();
    EXPECT_EQ(screen->view()->frame(), kit::Rect(0, 0, kit::Screen::bounds().width(), 300));
}

TEST_F(BaseVCTest, LeftItemIsTheArrowWithItsTitleOrReturnAndTapsRunTheAction) {
    auto screens = showStack(2);
    int taps = 0;
    auto image = gfx::Image::blank(10, 10);
    // Looks the item up afresh on each call, since setting the left button again may replace it.
    // The cast gives null if the first subview is not a button, which is why the callers assert
    // before using the result.
    const auto buttonOf = [&] {
        auto container = screens[1]->navigationItem()->leftBarButtonItem()->customView();
        return std::dynamic_pointer_cast<kit::Button>(container->subviews().at(0));
    };
    // An empty title falls back to "返回"; the call after it shows that a given title is used as it
    // is.
    screens[1]->setLeftButtonWithTitle("", image, image, image, image, [] {});
    ASSERT_NE(buttonOf(), nullptr);
    EXPECT_EQ(buttonOf()->titleForState(kit::ControlState::Normal), "返回");
    screens[1]->setLeftButtonWithTitle("取消", image, image, image, image, [&] { ++taps; });
    auto container = screens[1]->navigationItem()->leftBarButtonItem()->customView();
    auto button = buttonOf();
    ASSERT_NE(button, nullptr);
    // The images passed in are blank ones, yet the button shows a named resource, so the arguments
    // do not decide the normal image.
    EXPECT_EQ(button->imageForState(kit::ControlState::Normal)->resourceName(), "btn_left_normal");
    EXPECT_EQ(button->titleForState(kit::ControlState::Normal), "取消");
    // The button takes no touches itself; a tap has to reach the container around it, which is
    // what the end of this test taps.
    EXPECT_FALSE(button->isUserInteractionEnabled());
    // Arrow and title both inside the item.
    container->layoutIfNeeded();
    button->layoutIfNeeded();
    EXPECT_LE(button->titleLabel()->frame().maxX(), container->frame().width());
    // The title may overlap the arrow by at most 3 points: with an arrow ending at 20, it may
    // start at 17 but not at 16.
    EXPECT_GE(button->titleLabel()->frame().x(), button->imageView()->frame().maxX() - 3);
    settle();
    EXPECT_TRUE(ui::tap(container));
    EXPECT_EQ(taps, 1);
}

TEST_F(BaseVCTest, RightItemUsesTheImageInsetWithAnImageAndReplacesTheLastOne) {
    auto screens = showStack(1);
    auto& screen = *screens[0];
    // The two actions add different amounts, so the total tells which ran: 10 means only the
    // second, 1 only the first and 11 both.
    int taps = 0;
    screen.setRightButtonWithTitle("分享", gfx::Image::blank(20, 20), nullptr, nullptr, nullptr,
                                   [&] { ++taps; });
    // Kept so the second call can be shown to build a new button instead of changing this one.
    auto first = screen.rightBtn;
    // With an image, the image gets the inset of 35 and the title none. Without one, as in the
    // second call, the title gets an inset of 20.
    EXPECT_EQ(first->imageEdgeInsets(), (kit::EdgeInsets{0, 35, 0, 0}));
    EXPECT_EQ(first->titleEdgeInsets(), kit::EdgeInsets{});

    screen.setRightButtonWithTitle("保存", nullptr, nullptr, nullptr, nullptr, [&] { taps += 10; });
    ASSERT_NE(screen.rightBtn, first);
    const auto& button = *screen.rightBtn;
    EXPECT_EQ(button.titleEdgeInsets(), (kit::EdgeInsets{0, 20, 0, 0}));
    EXPECT_EQ(button.frame(), kit::Rect(5, 0, 80, 40));
    EXPECT_EQ(button.titleColorForState(kit::ControlState::Normal), ColorRGBWithString("#3ba5cc"));
    EXPECT_EQ(button.titleLabel()->font(), gfx::Font::boldSystemFont(16));
    EXPECT_FALSE(button.isUserInteractionEnabled());
    auto container = screen.navigationItem()->rightBarButtonItem()->customView();
    // Container and button carry equal frames, each measured in its own parent's coordinates.
    EXPECT_EQ(container->frame(), kit::Rect(5, 0, 80, 40));
    EXPECT_EQ(screen.rightBtn->superview(), container);
    settle();
    EXPECT_TRUE(ui::tap(container));
    EXPECT_EQ(taps, 10);
}

TEST_F(BaseVCTest, HidingTheBackButtonLeavesAnEmptyLeftItem) {
    auto screens = showStack(2);
    screens[1]->hideBackButton();
    auto item = screens[1]->navigationItem()->leftBarButtonItem();
    // The item has to exist although nothing is visible in it: its zero-sized view is what stands
    // in the back button's place.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->customView()->frame(), kit::Rect(0, 0, 0, 0));
}

TEST_F(BaseVCTest, BackResetsThePayStateOnlyOnShortStacks) {
    struct Case {
        int screens;
        std::uint64_t payStateAfter;
        std::size_t stackAfter;
    };
    // Both rows pop one screen. From two screens the pay state drops from 3 to 0 and one screen is
    // left; from three it stays 3 and two are left.
    for (const Case& c : std::vector<Case>{{2, 0, 1}, {3, 3, 2}}) {
        auto screens = showStack(c.screens);
        // Set again in each round, because the client is shared and the first round leaves the
        // state at 0.
        RVClient::shareInstance()->payState = 3;
        screens.back()->bsBackBarClicked();
        // Gives the pop time to finish before the stack is counted.
        advance(0.5);
        EXPECT_EQ(RVClient::shareInstance()->payState, c.payStateAfter) << c.screens;
        EXPECT_EQ(navigation_->viewControllers().size(), c.stackAfter) << c.screens;
    }

    // A screen outside any stack still resets it.
    RVClient::shareInstance()->payState = 2;
    // The screen has no navigation controller and lives only for this statement, so going back
    // must cope with having nothing to pop.
    std::make_shared<RVBaseVC>()->bsBackBarClicked();
    EXPECT_EQ(RVClient::shareInstance()->payState, 0u);
}

TEST_F(BaseVCTest, BackFromTheOnlyScreenOfAPresentedStackDismissesIt) {
    auto presenter = std::make_shared<kit::ViewController>();
    show(presenter);
    auto screen = std::make_shared<RVBaseVC>();
    // The screen is the root of its stack and cannot be popped, so going back has to dismiss the
    // whole stack from the presenter.
    presenter->presentViewController(std::make_shared<kit::NavigationController>(screen), false);
    settle();
    RVClient::shareInstance()->payState = 2;
    screen->bsBackBarClicked();
    advance(0.5);
    EXPECT_EQ(RVClient::shareInstance()->payState, 0u);
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
}

TEST_F(BaseVCTest, AppearingRestartsOnlyTheFirstLoadingOverlay) {
    // Returns an overlay whose animation has been cut short and whose pending work has run, so a
    // later isAnimating can only mean that it was started again.
    auto idleOverlay = [this] {
        auto overlay = LoadingView::create();
        advance(1.75);  // inside the cycle's last step
        kit::Animation::cutShortAll();
        runUntilIdle();
        return overlay;
    };
    auto first = idleOverlay();
    auto second = idleOverlay();
    // Both overlays must be at rest here, or the checks after the screen appears would prove
    // nothing about a restart.
    ASSERT_FALSE(first->isAnimating());
    ASSERT_FALSE(second->isAnimating());

    auto screen = std::make_shared<RVBaseVC>();
    // A plain label comes first, so the search for an overlay has to skip other subviews and
    // cannot simply take the first one.
    screen->view()->addSubview(std::make_shared<kit::Label>());
    screen->view()->addSubview(first);
    screen->view()->addSubview(second);
    show(screen);
    EXPECT_TRUE(first->isAnimating());
    EXPECT_FALSE(second->isAnimating());
}

TEST_F(BaseVCTest, CollapsingBarSizingFollowsTheBarPosition) {
    auto screens = showStack(1);
    auto& screen = *screens[0];
    const auto& bar = navigation_->navigationBar();
    // The content starts at 64, the bottom edge of a bar that is 44 high and placed at 20.
    auto content = std::make_shared<kit::View>(kit::Rect(0, 64, 375, 600));
    screen.view()->addSubview(content);
    screen.followScrollView(content);
    EXPECT_TRUE(logs().contains(sys::LogStream::System,
                                "[-[RVBaseVC followScrollView:]]: Warning: no bar tint color set"));
    ASSERT_NE(screen.overlay, nullptr);
    EXPECT_EQ(screen.overlay->alpha(), 0);

    // The bar is moved by hand because the sizing is worked out from its position. At 20 it is
    // fully shown, so the overlay is clear and the tint opaque.
    bar->setFrame(kit::Rect(0, 20, 375, 44));
    screen.updateSizingWithDelta(0);
    EXPECT_EQ(screen.overlay->alpha(), 0);
    EXPECT_EQ(bar->tintColor().alpha(), 1);

    // The bar is now 44 points higher and its bottom edge lies at -24 + 44 = 20. The overlay and
    // the tint swap their alphas, and the view's top moves up to that edge.
    bar->setFrame(kit::Rect(0, -24, 375, 44));
    screen.updateSizingWithDelta(10);
    EXPECT_EQ(screen.overlay->alpha(), 1);
    EXPECT_EQ(bar->tintColor().alpha(), 0);
    EXPECT_EQ(screen.view()->frame().y(), 20);  // just under the bar
}

}  // namespace
}  // namespace ravo
