/*
 * Exercises the shell's simulated user input (back, taps by text or point, wheel turns, typing) on
 * small screens built from kit views. Each test shows a screen, lets it settle, sends input and
 * then reads the outcome from view state or from counters raised by tap handlers. The returned
 * values matter as much as the effects, since they tell a caller whether the input found anything
 * to act on. Layout or screen changes are followed by `settle()` before positions or the top
 * screen are relied on.
 */
#include <gtest/gtest.h>

#include "kit/BarButtonItem.h"
#include "kit/Button.h"
#include "kit/Keyboard.h"
#include "kit/KeyboardLayout.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/ScrollView.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/TextField.h"
#include "kit/TextFieldDelegate.h"
#include "shell/UserInput.h"
#include "support/UiTest.h"

namespace ravo::shell {
namespace {

class UserInputTest : public test::UiTest {
protected:
    // A stack of a root and one pushed screen, shown.
    std::shared_ptr<kit::NavigationController> stackOfTwo() {
        auto stack = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
        show(stack);
        stack->pushViewController(std::make_shared<kit::ViewController>(), false);
        settle();
        return stack;
    }

    // A custom left item on `controller` (a tap-recognising view, as the app's screens make).
    static void customLeftItem(kit::ViewController& controller, int& taps) {
        auto item = std::make_shared<kit::View>(kit::Rect(0, 0, 60, 44));
        // The counter is captured by reference, so the caller's variable must stay alive for as
        // long as the item can still be tapped.
        item->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([&taps] { ++taps; }));
        controller.navigationItem()->setLeftBarButtonItem(std::make_shared<kit::BarButtonItem>(item));
    }
};

TEST_F(UserInputTest, BackPopsThroughTheBarsBackControl) {
    auto stack = stackOfTwo();
    EXPECT_TRUE(goBack());
    settle();
    // The pop is checked only after settling and advancing the clock; the test doesn't require the
    // stack to have shrunk by the time `goBack()` returns.
    advance(1);
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(UserInputTest, BackUsesAScreensOwnBackItemAboveTheRootOrOnAModalStack) {
    auto stack = stackOfTwo();
    int pushedTaps = 0;
    customLeftItem(*stack->topViewController(), pushedTaps);
    settle();
    EXPECT_TRUE(goBack());
    // The handler only counts and pops nothing, so the true from `goBack()` means that a back
    // control was found and tapped, not that the screen has gone.
    EXPECT_EQ(pushedTaps, 1);

    // On the root, a left item is something else (a city chooser, a menu): not back.
    auto root = std::make_shared<kit::ViewController>();
    int rootTaps = 0;
    customLeftItem(*root, rootTaps);
    auto tabStack = std::make_shared<kit::NavigationController>(root);
    show(tabStack);
    // The refusal must also be free of side effects: the root's item is not tapped on the way to
    // returning false.
    EXPECT_FALSE(goBack());
    EXPECT_EQ(rootTaps, 0);

    // The root of a stack shown modally closes it with its left item.
    auto modalRoot = std::make_shared<kit::ViewController>();
    int modalTaps = 0;
    customLeftItem(*modalRoot, modalTaps);
    // This root has the same kind of left item as the one refused above; being presented modally
    // is what makes the item count as back.
    tabStack->presentViewController(std::make_shared<kit::NavigationController>(modalRoot), false);
    settle();
    EXPECT_TRUE(goBack());
    EXPECT_EQ(modalTaps, 1);
}

TEST_F(UserInputTest, BackClosesTheTopmostModalScreen) {
    auto root = std::make_shared<kit::ViewController>();
    show(root);
    auto first = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
    // A plain controller with no navigation bar, so there is no back control to tap and going back
    // has to dismiss the screen itself.
    auto second = std::make_shared<kit::ViewController>();
    root->presentViewController(first, false);
    settle();
    first->presentViewController(second, false);
    settle();

    EXPECT_TRUE(goBack());
    advance(1);
    EXPECT_EQ(first->presentedViewController(), nullptr);
    // One call closes one layer: `second` is gone while `first` stays presented on the root.
    EXPECT_EQ(root->presentedViewController(), first);
}

TEST_F(UserInputTest, TapByTextReachesOnlyWhatAPersonCouldTap) {
    auto screen = std::make_shared<kit::ViewController>();
    show(screen);
    int presses = 0;
    auto button = std::make_shared<kit::Button>(kit::Rect(20, 100, 200, 44));
    button->setTitle("立即预订", kit::ControlState::Normal);
    button->addTarget(kit::ControlEvent::TouchUpInside, [&presses] { ++presses; });
    screen->view()->addSubview(button);
    auto hidden = std::make_shared<kit::Label>(kit::Rect(20, 200, 200, 30));
    hidden->setText("藏起来了");
    hidden->setHidden(true);
    screen->view()->addSubview(hidden);
    auto covered = std::make_shared<kit::Label>(kit::Rect(20, 300, 200, 30));
    covered->setText("被盖住了");
    screen->view()->addSubview(covered);
    // Spans y 280 to 380 and is added after the label at y 300 to 330, so it lies over the whole
    // of it.
    auto cover = std::make_shared<kit::View>(kit::Rect(0, 280, 375, 100));
    int coverTaps = 0;
    cover->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([&coverTaps] { ++coverTaps; }));
    screen->view()->addSubview(cover);
    settle();

    EXPECT_EQ(tapText("立即预订"), TapResult::Tapped);
    EXPECT_EQ(presses, 1);
    // Hidden text gives the same result as text that is nowhere on the screen, as the next check
    // shows.
    EXPECT_EQ(tapText("藏起来了"), TapResult::NotShown);
    EXPECT_EQ(tapText("没有这个"), TapResult::NotShown);
    EXPECT_EQ(tapText("被盖住了"), TapResult::Covered);
    // Covered is not a refusal to tap: the touch is still sent at the label's place and lands on
    // the view above, whose handler runs once.
    EXPECT_EQ(coverTaps, 1);
}

TEST_F(UserInputTest, TheWheelMovesTheInnermostViewThatScrollsThatWay) {
    auto screen = std::make_shared<kit::ViewController>();
    show(screen);
    auto page = std::make_shared<kit::ScrollView>(kit::Rect(0, 0, 375, 667));
    page->setContentSize({375, 2000});
    auto strip = std::make_shared<kit::ScrollView>(kit::Rect(0, 100, 375, 200));
    // The strip's content is as tall as its frame, and the page's content as wide as its own, so
    // each can scroll along one axis only. That makes the direction of the turn decide which one
    // moves.
    strip->setContentSize({1500, 200});
    page->addSubview(strip);
    screen->view()->addSubview(page);
    settle();

    // Over the sideways strip, a vertical turn moves the page.
    EXPECT_TRUE(scrollAt({187, 200}, {0, 120}));
    EXPECT_EQ(page->contentOffset(), (kit::Point{0, 120}));
    EXPECT_EQ(strip->contentOffset(), (kit::Point{0, 0}));
    // Now the strip lies at y 100 - 120 on screen; a sideways turn over it moves it.
    EXPECT_TRUE(scrollAt({187, 50}, {300, 0}));
    EXPECT_EQ(strip->contentOffset(), (kit::Point{300, 0}));
    // Past the page's top edge nothing moves.
    EXPECT_TRUE(scrollAt({187, 400}, {0, -500}));
    EXPECT_EQ(page->contentOffset(), (kit::Point{0, 0}));
    EXPECT_FALSE(scrollAt({187, 400}, {0, -10}));
}

struct ReturnCounter : kit::TextFieldDelegate {
    int returns = 0;
    bool textFieldShouldReturn(kit::TextField&) override {
        ++returns;
        // Returning true does not end editing: the test below finds the field still being edited
        // after the return key.
        return true;
    }
};

TEST_F(UserInputTest, TheOnScreenKeyboardsKeysDoneAndReturnTakeTaps) {
    auto screen = std::make_shared<kit::ViewController>();
    show(screen);
    auto field = std::make_shared<kit::TextField>(kit::Rect(20, 100, 300, 36));
    auto counter = std::make_shared<ReturnCounter>();
    field->setDelegate(counter);
    screen->view()->addSubview(field);
    // Fills the lower part of the screen, behind the keyboard, to catch any tap on a key that
    // falls through to the screen.
    auto under = std::make_shared<kit::View>(kit::Rect(0, 300, 375, 367));
    int underTaps = 0;
    under->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([&underTaps] { ++underTaps; }));
    screen->view()->addSubview(under);
    settle();

    tapAt({100, 118});
    settle();
    // Must hold before going on, since the key positions below are worked out from the keyboard's
    // frame.
    ASSERT_TRUE(kit::Keyboard::isVisible());
    EXPECT_TRUE(type("三亚"));
    EXPECT_EQ(field->text(), "三亚");

    // Each key types what it shows: shift makes the next letter a capital, the switch gives
    // digits, delete takes one character back.
    const kit::Rect keys = kit::Keyboard::frame();
    const auto tapKey = [&](const std::string& label) {
        // The keys are asked for afresh on every tap because shift and the 123 and ABC switches
        // change which labels are present. A missing label fails the test but lets it continue.
        for (const auto& key : kit::KeyboardLayout::keys(keys)) {
            if (key.label == label) return tapAt({key.frame.midX(), key.frame.midY()});
        }
        ADD_FAILURE() << "no key " << label;
    };
    // Step by step after 三亚: shift and R give R, v is small again as shift lasts for one letter, 1
    // and 2 are typed on the digit page, delete removes the 2, and back on the letters come a
    // space and q.
    for (const char* key : {"⇧", "R", "v", "123", "1", "2", "⌫", "ABC", "空格", "q"}) tapKey(key);
    EXPECT_EQ(field->text(), "三亚Rv1 q");
    tapAt({keys.maxX() - 20, keys.maxY() - 20});  // return
    EXPECT_EQ(counter->returns, 1);
    EXPECT_EQ(underTaps, 0);
    EXPECT_TRUE(field->isEditing());

    // The toolbar sits above `Keyboard::frame()`, not inside it, hence the y 20 points over its
    // top edge.
    tapAt({keys.maxX() - 30, keys.y() - 20});  // the toolbar's done button
    settle();
    EXPECT_FALSE(field->isEditing());
    EXPECT_FALSE(kit::Keyboard::isVisible());
    EXPECT_EQ(underTaps, 0);
    // With no field being edited, typing has nowhere to go and reports false.
    EXPECT_FALSE(type("x"));
}

}  // namespace
}  // namespace ravo::shell
