/*
 * Checks how navigation stacks, tab bars, modal presentation and the application hand control from
 * screen to screen, largely by the order of lifecycle callbacks. Screen objects write theirs as
 * "name.event" to one log per test, and take() returns and empties it, so an expectation covers
 * what happened since the previous take(). Unanimated changes give their callbacks at once;
 * animated ones hold back the "did" half until advance() has moved the test clock far enough.
 * Where frames, insets or bar contents are read, settle() often comes first so that layout has
 * run. The device's system version selects among older and newer behaviours.
 */
#include <memory>
#include <string>
#include <vector>

#include "kit/ApplicationDelegate.h"
#include "kit/BarButtonItem.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/NavigationBar.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/Screen.h"
#include "kit/TabBar.h"
#include "kit/TabBarController.h"
#include "kit/TabBarControllerDelegate.h"
#include "kit/TabBarItem.h"
#include "kit/TableView.h"
#include "kit/View.h"
#include "kit/Window.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"
#include "sys/Device.h"

namespace {

using Log = std::vector<std::string>;

// A screen that writes its lifecycle callbacks to a shared log.
class Screen : public kit::ViewController {
public:
    // The log is shared with the other screens of the test, so the order between screens can be
    // checked, not just the order within one.
    Screen(std::string name, std::shared_ptr<Log> log) : name_(std::move(name)), log_(std::move(log)) {}
    void viewDidLoad() override { note("load"); }
    void viewWillAppear(bool) override { note("willAppear"); }
    void viewDidAppear(bool) override { note("didAppear"); }
    void viewWillDisappear(bool) override {
        note("willDisappear");
        // Notes whether the screen still knows its navigation stack while it leaves; a popped
        // screen must lose it only after the transition.
        hadStackWhileLeaving = navigationController() != nullptr;
    }
    void viewDidDisappear(bool) override { note("didDisappear"); }
    void didReceiveMemoryWarning() override {
        note("memoryWarning");
        // Hands the warning on, so that logging it does not cut out the base class's own handling.
        ViewController::didReceiveMemoryWarning();
    }
    void viewDidUnload() override { note("unload"); }
    // Does not call the base class, so a touch that arrives here ends here.
    void touchesBegan(const kit::TouchSet&, const kit::Event&) override { note("touch"); }
    bool hadStackWhileLeaving = false;

private:
    void note(const std::string& what) { log_->push_back(name_ + "." + what); }
    std::string name_;
    std::shared_ptr<Log> log_;
};

class ControllerTest : public ravo::test::UiTest {
protected:
    std::shared_ptr<Screen> screen(const std::string& name) { return std::make_shared<Screen>(name, log); }
    // Empties the log object in place. Replacing the pointer instead would leave existing screens
    // writing to the old log.
    Log take() { return std::exchange(*log, {}); }
    std::shared_ptr<Log> log = std::make_shared<Log>();
};

TEST_F(ControllerTest, PushAndPopGiveTheDocumentedOrderAtOnceOrOnTheClock) {
    auto a = screen("A"), b = screen("B");
    auto nav = std::make_shared<kit::NavigationController>(a);
    show(nav);
    EXPECT_EQ(take(), (Log{"A.load", "A.willAppear", "A.didAppear"}));

    nav->pushViewController(b, false);
    // The new view loads first, then both screens get their "will" callbacks and after that both
    // their "did" callbacks, the leaving screen first each time.
    EXPECT_EQ(take(), (Log{"B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_EQ(b->navigationController(), nav);

    // The stack changes at once even when animated: B is returned and one controller remains,
    // while "didDisappear" and "didAppear" wait for the clock.
    auto popped = nav->popViewController(true);
    EXPECT_EQ(popped, b);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(take(), (Log{"B.willDisappear", "A.willAppear"}));
    EXPECT_TRUE(b->hadStackWhileLeaving);
    // The transition lasts 0.35 seconds: nothing has come at 0.34, and the remaining callbacks
    // arrive with the last hundredth.
    advance(0.34);
    EXPECT_TRUE(take().empty());
    advance(0.01);
    EXPECT_EQ(take(), (Log{"B.didDisappear", "A.didAppear"}));
    EXPECT_EQ(b->navigationController(), nullptr);
}

TEST_F(ControllerTest, PopToGivesCallbacksOnlyToTheEndsAndAPushFinishesARunningTransition) {
    auto a = screen("A"), b = screen("B"), c = screen("C");
    auto nav = std::make_shared<kit::NavigationController>(a);
    show(nav);
    nav->pushViewController(b, false);
    nav->pushViewController(c, true);
    // The clock has not moved, so C.didAppear can only come from this push completing the one
    // before. It must come once, and not again later.
    nav->pushViewController(screen("D"), false);  // finishes the animated push first
    auto log1 = take();
    EXPECT_EQ(std::count(log1.begin(), log1.end(), "C.didAppear"), 1);

    // B, C and D are all removed, but B and C were already covered. Only D, which leaves, and A,
    // which returns, get callbacks.
    auto popped = nav->popToRootViewController(false);
    EXPECT_EQ(popped.size(), 3u);
    EXPECT_EQ(take(), (Log{"D.willDisappear", "A.willAppear", "D.didDisappear", "A.didAppear"}));
    EXPECT_TRUE(nav->popToViewController(b, false).empty());  // not in the stack any more
    EXPECT_EQ(nav->popViewController(false), nullptr);        // the root stays
}

TEST_F(ControllerTest, AControllerAlreadyShownIsNotPushedAgain) {
    auto a = screen("A"), b = screen("B");
    auto nav = std::make_shared<kit::NavigationController>(a);
    auto other = std::make_shared<kit::NavigationController>(b);
    show(nav);
    // A is already in this stack and B belongs to another one. Both pushes are refused with a log
    // message, and the stack keeps its single screen.
    nav->pushViewController(a, false);
    nav->pushViewController(b, false);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_TRUE(logs().contains(sys::LogStream::System, "cannot be pushed"));
}

// Records each controller it is asked about and answers with `allow`. The plain pointers are for
// comparing identity only; the test keeps the controllers alive.
class Guard : public kit::TabBarControllerDelegate {
public:
    bool shouldSelectViewController(kit::TabBarController&, kit::ViewController& c) override {
        asked.push_back(&c);
        return allow;
    }
    std::vector<kit::ViewController*> asked;
    bool allow = true;
};

TEST_F(ControllerTest, TabSwitchOrderAndTheGuardIsAskedOnlyForUserSelections) {
    auto a = screen("A"), b = screen("B"), c = screen("C");
    auto tabs = std::make_shared<kit::TabBarController>();
    auto guard = std::make_shared<Guard>();
    tabs->setDelegate(guard);
    auto navA = std::make_shared<kit::NavigationController>(a);
    auto navB = std::make_shared<kit::NavigationController>(b);
    // A stack without any screen, standing in the tab row with its item disabled.
    auto placeholder = std::make_shared<kit::NavigationController>();
    placeholder->tabBarItem()->setEnabled(false);
    tabs->setViewControllers({navA, navB, placeholder, std::make_shared<kit::NavigationController>(c)});
    show(tabs);
    // Drops the callbacks of the first showing, so that the next check sees only the tab switch.
    take();

    // Selection from code bypasses the delegate. B's view is loaded only now, on its first
    // selection.
    tabs->setSelectedIndex(1);
    EXPECT_TRUE(guard->asked.empty());
    EXPECT_EQ(take(), (Log{"B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));

    guard->allow = false;
    // The tap is delivered and the guard asked about tab 0, but its refusal leaves tab 1 selected.
    EXPECT_TRUE(ravo::test::ui::tap(tabs->tabBar()->buttonAtIndex(0)));
    EXPECT_EQ(guard->asked, std::vector<kit::ViewController*>{navA.get()});
    EXPECT_EQ(tabs->selectedIndex(), 1);

    guard->allow = true;
    ravo::test::ui::tap(tabs->tabBar()->buttonAtIndex(2));  // disabled: never selected, never asked
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_EQ(guard->asked.size(), 1u);
    // An enabled tab with a willing guard: the selection moves from B to C, in the same callback
    // order as a switch from code.
    ravo::test::ui::tap(tabs->tabBar()->buttonAtIndex(3));
    EXPECT_EQ(tabs->selectedIndex(), 3);
    EXPECT_EQ(take(), (Log{"C.load", "B.willDisappear", "C.willAppear", "B.didDisappear", "C.didAppear"}));
}

TEST_F(ControllerTest, PushesThatAskForItHideTheTabBarWhichCodeCanShowAgain) {
    auto a = screen("A"), b = screen("B");
    // Set before the push, which is when the stack acts on it.
    b->setHidesBottomBarWhenPushed(true);
    auto nav = std::make_shared<kit::NavigationController>(a);
    auto tabs = std::make_shared<kit::TabBarController>();
    tabs->setViewControllers({nav});
    show(tabs);
    nav->pushViewController(b, false);
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    settle();
    // 667 is the full screen height. With the tab bar hidden, the view reaches the bottom instead
    // of stopping 49 points higher.
    EXPECT_EQ(b->view()->frame().maxY(), 667);  // no bar to keep clear of
    tabs->tabBar()->setHidden(false);
    EXPECT_FALSE(tabs->tabBar()->isHidden());
    nav->popViewController(false);
    EXPECT_FALSE(tabs->tabBar()->isHidden());
}

TEST_F(ControllerTest, ScreensLieUnderOrBelowTheBarsByTheirEdgesAndVersion) {
    struct Case {
        const char* version;
        kit::RectEdge edges;
        kit::Rect frame;
    };
    // The status bar is 20 points high, the navigation bar 44 and the tab bar 49. From version 7
    // on, All puts the view under the bars, while None starts it at 20 + 44 = 64. Under 6.1 the
    // content area is 647 high, without the status bar, so the view starts at 44 and stays clear
    // of the bars even though its edges say All.
    const Case cases[] = {
        {"10.2", kit::RectEdge::All, {0, 0, 375, 667}},
        {"7.0.3", kit::RectEdge::None, {0, 64, 375, 667 - 64 - 49}},
        {"6.1", kit::RectEdge::All, {0, 44, 375, 647 - 44 - 49}},
    };
    for (const auto& c : cases) {
        // Changes only the version in a copy of the current facts, so the screen size stays, and
        // does so before the controllers are made.
        auto facts = sys::Device::facts();
        facts.systemVersion = c.version;
        sys::Device::setFacts(facts);
        auto a = screen("A");
        a->setEdgesForExtendedLayout(c.edges);
        auto nav = std::make_shared<kit::NavigationController>(a);
        auto tabs = std::make_shared<kit::TabBarController>();
        tabs->setViewControllers({nav});
        show(tabs);
        EXPECT_EQ(a->view()->frame(), c.frame) << c.version;
    }
}

TEST_F(ControllerTest, ScrollViewsUnderTheBarsGetInsetsOnce) {
    struct ListScreen : kit::ViewController {
        // The table is the controller's own root view, not a child of it, and so is the scroll
        // view that the bars overlap.
        void loadView() override { setView(std::make_shared<kit::TableView>(kit::Rect(0, 0, 375, 667))); }
    };
    auto list = std::make_shared<ListScreen>();
    auto nav = std::make_shared<kit::NavigationController>(list);
    auto tabs = std::make_shared<kit::TabBarController>();
    tabs->setViewControllers({nav});
    show(tabs);
    auto table = std::static_pointer_cast<kit::TableView>(list->view());
    // Top 64 is status bar plus navigation bar, bottom 49 the tab bar. The offset of -64 goes with
    // the inset: without it the first row would start hidden under the bar.
    EXPECT_EQ(table->contentInset(), (kit::EdgeInsets{64, 0, 49, 0}));
    EXPECT_EQ(table->contentOffset().y, -64);
    // A second layout must not add the inset again, which would make it 128.
    list->view()->setNeedsLayout();
    settle();
    EXPECT_EQ(table->contentInset().top, 64);
}

TEST_F(ControllerTest, TheBackControlPopsOneScreenAndTitlesStaySeparate) {
    auto a = screen("A"), b = screen("B");
    // Set on A but seen while B is on top: the back control takes its title from the screen it
    // leads to.
    a->navigationItem()->setBackBarButtonItem(
        std::make_shared<kit::BarButtonItem>("返回", kit::BarButtonItemStyle::Plain));
    // A title set on the navigation item stays there and does not become the controller's title.
    // The other way round it does: setTitle() on A reaches its item and the stack's tab.
    b->navigationItem()->setTitle("详情");
    EXPECT_EQ(b->title(), "");
    auto nav = std::make_shared<kit::NavigationController>(a);
    a->setTitle("首页");
    EXPECT_EQ(a->navigationItem()->title(), "首页");
    EXPECT_EQ(nav->tabBarItem()->title(), "首页");  // a stack's tab takes its root's title
    show(nav);
    nav->pushViewController(b, false);
    settle();
    auto back = nav->navigationBar()->backButton();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->currentTitle(), "返回");
    EXPECT_NE(ravo::test::ui::findShownLabel("详情"), nullptr);
    EXPECT_TRUE(ravo::test::ui::tap(back));
    EXPECT_EQ(nav->topViewController(), a);

    // A shown bar keeps a frame set from outside (the collapsed bar).
    nav->navigationBar()->setFrame(kit::Rect(0, -24, 375, 44));
    // The bar is already visible, so asking to show it must not put it back at its standard place;
    // y stays at -24 through layout.
    nav->setNavigationBarHidden(false, true);
    settle();
    EXPECT_EQ(nav->navigationBar()->frame().y(), -24);

    // An empty custom view as the left item hides the back control.
    nav->pushViewController(b, false);
    b->navigationItem()->setLeftBarButtonItem(
        std::make_shared<kit::BarButtonItem>(std::make_shared<kit::View>()));
    settle();
    // The custom item is in the left place now, so there is no back button to find, although A
    // lies beneath.
    EXPECT_EQ(nav->navigationBar()->backButton(), nullptr);
}

TEST_F(ControllerTest, BarAppearanceSettingsReachEveryBarAndItem) {
    auto a = screen("A"), b = screen("B");
    int shares = 0;
    // The action counts its calls through a reference to `shares`, so a tap on the label can be
    // checked by its effect.
    b->navigationItem()->setRightBarButtonItem(
        std::make_shared<kit::BarButtonItem>("分享", kit::BarButtonItemStyle::Plain, [&] { ++shares; }));
    auto nav = std::make_shared<kit::NavigationController>(a);
    show(nav);
    nav->pushViewController(b, false);
    auto blue = gfx::Color::fromRGB255(0x3b, 0xa5, 0xcc);
    // Appearance belongs to the class and is changed here after the bar was built. The
    // setNeedsLayout() below makes the existing bar pick it up.
    kit::NavigationBar::appearance().tintColor = blue;
    kit::TextAttributes white;
    white.foregroundColor = gfx::Color::whiteColor();
    kit::BarButtonItem::setAppearanceTitleTextAttributes(white, kit::ControlState::Normal);
    nav->navigationBar()->setNeedsLayout();
    settle();
    // The two settings act on different parts: the back title follows the tint, while the share
    // item follows the title attributes.
    EXPECT_EQ(nav->navigationBar()->backButton()->currentTitleColor(), blue);
    auto share = ravo::test::ui::findShownLabel("分享");
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->textColor(), gfx::Color::whiteColor());
    EXPECT_TRUE(ravo::test::ui::tapText("分享"));
    EXPECT_EQ(shares, 1);
}

TEST_F(ControllerTest, ModalPresentationGoesThroughTheContainmentRootAndDismissesFromAnyLevel) {
    auto a = screen("A"), m = screen("M");
    auto nav = std::make_shared<kit::NavigationController>(a);
    auto tabs = std::make_shared<kit::TabBarController>();
    tabs->setViewControllers({nav});
    show(tabs);
    take();
    auto modal = std::make_shared<kit::NavigationController>(m);
    bool presented = false;
    // A asks, but the outermost container presents: the stack lies inside the tab controller, so
    // `tabs` becomes the presenter. A is still the screen that gets the disappearing callbacks.
    a->presentViewController(modal, false, [&] { presented = true; });
    EXPECT_EQ(take(), (Log{"M.load", "A.willDisappear", "M.willAppear", "A.didDisappear", "M.didAppear"}));
    EXPECT_FALSE(presented);  // completions run on a later turn
    runUntilIdle();
    EXPECT_TRUE(presented);
    EXPECT_EQ(modal->presentingViewController(), tabs);
    // The link is found from either end: M, inside the presented stack, reports the same presenter
    // as the stack, and A sees the presented stack though `tabs` holds it.
    EXPECT_EQ(m->presentingViewController(), tabs);
    EXPECT_EQ(a->presentedViewController(), modal);
    EXPECT_FALSE(modal->navigationBar()->isHidden());
    // The presented view goes straight into the window, not into the view of the screen that
    // asked.
    EXPECT_EQ(modal->view()->superview(), window());
    // A presented stack hides what it covers; a tab's stack leaves the window's views showing.
    EXPECT_EQ(modal->view()->backgroundColor(), gfx::Color::whiteColor());
    EXPECT_FALSE(nav->view()->backgroundColor());

    // A second presentation from the same context presents nothing.
    a->presentViewController(screen("X"), false);
    EXPECT_TRUE(logs().contains(sys::LogStream::System, "already presenting"));

    // From inside the presented stack the whole stack goes.
    bool dismissed = false;
    // The presentation is undone at once, with the link cleared and the view out of the window.
    // The "did" callbacks and the completion wait for the 0.35 seconds of the animation.
    m->dismissViewController(true, [&] { dismissed = true; });
    EXPECT_EQ(take(), (Log{"M.willDisappear", "A.willAppear"}));
    EXPECT_EQ(tabs->presentedViewController(), nullptr);
    EXPECT_EQ(modal->view()->superview(), nullptr);
    advance(0.35);
    EXPECT_EQ(take(), (Log{"M.didDisappear", "A.didAppear"}));
    EXPECT_TRUE(dismissed);

    // The presenter may dismiss as well.
    a->presentViewController(modal, false);
    // Called on the presenter, dismissal removes what it presents and not the presenter itself.
    tabs->dismissViewController(false);
    EXPECT_EQ(tabs->presentedViewController(), nullptr);
}

TEST_F(ControllerTest, DismissingANeverPresentedControllerIsHarmlessAndCompletesLater) {
    auto a = screen("A");
    auto nav = std::make_shared<kit::NavigationController>(a);
    show(nav);
    auto modal = screen("M");
    // M is really presented, so the last check can show that dismissing an unrelated controller
    // leaves it alone.
    a->presentViewController(modal, false);
    auto stranger = screen("S");
    int completions = 0;
    stranger->dismissViewController(true, [&] { ++completions; });
    // Even with nothing to dismiss, the completion runs on a later turn and not inside the call. A
    // caller waiting for it is still answered, once.
    EXPECT_EQ(completions, 0);
    runUntilIdle();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(nav->presentedViewController(), modal);
}

TEST_F(ControllerTest, AControllerOutsideAWindowPresentsNothing) {
    auto hidden = screen("Login");
    // Loads the view without putting it in a window. Presentation needs the window, so a loaded
    // view alone is not enough.
    hidden->view();
    hidden->presentViewController(screen("M"), false);
    EXPECT_EQ(hidden->presentedViewController(), nullptr);
    EXPECT_EQ(hidden->navigationController(), nullptr);
}

TEST_F(ControllerTest, MemoryWarningsReachTheDelegateAndControllersAndUnloadHiddenViewsBeforeVersion6) {
    struct Delegate : kit::ApplicationDelegate {
        int warnings = 0;
        void applicationDidReceiveMemoryWarning(kit::Application&) override { ++warnings; }
    };
    auto delegate = std::make_shared<Delegate>();
    // Launching makes the delegate known to the application, which must happen before the warning
    // is sent.
    kit::Application::shared().launch(delegate);
    auto shown = screen("Shown"), offscreen = screen("Off");
    show(shown);
    // Loads the view without showing it; an unloaded controller would have nothing to give up.
    offscreen->view();
    take();
    auto facts = sys::Device::facts();
    facts.systemVersion = "5.1";
    sys::Device::setFacts(facts);
    kit::Application::shared().receiveMemoryWarning();
    EXPECT_EQ(delegate->warnings, 1);
    // Both controllers hear the warning, but only the loaded view outside a window is unloaded.
    // The shown one keeps its view, since dropping it would empty the screen.
    EXPECT_EQ(take(), (Log{"Shown.memoryWarning", "Off.memoryWarning", "Off.unload"}));
    EXPECT_FALSE(offscreen->isViewLoaded());
    EXPECT_TRUE(shown->isViewLoaded());
}

TEST_F(ControllerTest, TheRootViewIsAnOrdinaryWindowSubviewAndAppearsWithTheWindow) {
    struct Delegate : kit::ApplicationDelegate {
        std::vector<std::string> calls;
        std::shared_ptr<kit::Window> window;
        // The delegate makes and keeps the window during launch, so the test can use it as soon as
        // launch() returns.
        bool didFinishLaunchingWithOptions(kit::Application&) override {
            calls.push_back("launch");
            window = std::make_shared<kit::Window>();
            return true;
        }
        void applicationDidBecomeActive(kit::Application&) override { calls.push_back("active"); }
        void applicationDidEnterBackground(kit::Application&) override { calls.push_back("background"); }
    };
    auto delegate = std::make_shared<Delegate>();
    auto& app = kit::Application::shared();
    EXPECT_TRUE(app.launch(delegate));
    auto root = screen("Root");
    delegate->window->setRootViewController(root);
    // Setting the root controller loads its view, but the appearance callbacks wait until the
    // window is made visible.
    EXPECT_EQ(take(), Log{"Root.load"});
    delegate->window->makeKeyAndVisible();
    EXPECT_EQ(take(), (Log{"Root.willAppear", "Root.didAppear"}));
    EXPECT_EQ(app.keyWindow(), delegate->window);
    auto white = std::make_shared<kit::View>(delegate->window->bounds());
    // Subviews are ordered from back to front, so index 0 puts the white view behind the root
    // view, which stays last and on top.
    delegate->window->insertSubview(white, 0);
    EXPECT_EQ(delegate->window->subviews().front(), white);
    EXPECT_EQ(delegate->window->subviews().back(), root->view());
    app.enterBackground();
    app.becomeActive();
    // Launching ends by becoming active, so the first "active" comes without a call from the test;
    // the second follows the return from the background.
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"launch", "active", "background", "active"}));
}

TEST_F(ControllerTest, TheStatusBarTakesTheVisibleScreensPreferences) {
    struct Light : kit::ViewController {
        kit::StatusBarStyle preferredStatusBarStyle() const override { return kit::StatusBarStyle::LightContent; }
    };
    auto& app = kit::Application::shared();
    EXPECT_EQ(app.statusBarStyle(), kit::StatusBarStyle::Default);
    auto light = std::make_shared<Light>();
    // The override only supplies a value; this request makes the application read it and take it
    // over.
    light->setNeedsStatusBarAppearanceUpdate();
    EXPECT_EQ(app.statusBarStyle(), kit::StatusBarStyle::LightContent);
    app.setStatusBarStyle(kit::StatusBarStyle::Default, true);
    // A hidden status bar has an empty frame and gives its 20 points to the application: 667 high
    // from y 0, against 647 from y 20 once it shows again.
    app.setStatusBarHidden(true);
    EXPECT_EQ(app.statusBarFrame(), kit::Rect());
    EXPECT_EQ(kit::Screen::applicationFrame(), kit::Rect(0, 0, 375, 667));
    app.setStatusBarHidden(false, true);
    EXPECT_EQ(kit::Screen::applicationFrame(), kit::Rect(0, 20, 375, 647));
}

TEST_F(ControllerTest, UnhandledTouchesClimbFromAViewToItsController) {
    auto a = screen("A");
    show(a);
    auto plain = std::make_shared<kit::View>(kit::Rect(0, 100, 100, 100));
    a->view()->addSubview(plain);
    // Drops the load and appearance entries, so that only the touch is left to compare.
    take();
    // The plain view does nothing with the touch, so it passes to the superview and from there to
    // A, the controller that owns that view.
    ravo::test::ui::tap(plain);
    EXPECT_EQ(take(), (Log{"A.touch"}));
}

}  // namespace
