/*
 * Drives a toolbar, a segmented control and a page control through simulated taps on the test
 * window and checks their frames, drawn pixels and callbacks. Each test adds its control to the
 * window and settles before it taps or samples, because hit testing and drawing depend on that
 * layout. The two value controls share one counter, so user changes can be told from changes made
 * by code, which must leave it alone.
 */
#include <memory>
#include <string>
#include <vector>

#include "Pixels.h"
#include "gfx/Canvas.h"
#include "kit/BarButtonItem.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/PageControl.h"
#include "kit/SegmentedControl.h"
#include "kit/Toolbar.h"
#include "kit/Window.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"

namespace {

using kit::Rect;
using kitviews::colourAt;
using kitviews::kBrandBlue;
using kitviews::kBrandColor;
using kitviews::Rgb;
namespace ui = ravo::test::ui;

class ControlsTest : public ravo::test::UiTest {
protected:
    void counting(kit::Control& control) {
        // The handler holds a pointer to the fixture, so the control must not send events after
        // the test has ended.
        control.addTarget(kit::ControlEvent::ValueChanged, [this] { ++changes; });
    }
    // Starts at zero in every test because the test framework builds a new fixture for each one.
    int changes = 0;
};

TEST_F(ControlsTest, ToolbarPutsCancelAndDoneAtTheEdgesInTheAppearancesTitleColour) {
    kit::TextAttributes white;
    white.foregroundColor = gfx::Color::whiteColor();
    kit::BarButtonItem::setAppearanceTitleTextAttributes(white, kit::ControlState::Normal);
    std::vector<std::string> taps;
    auto cancel = std::make_shared<kit::BarButtonItem>("取消", kit::BarButtonItemStyle::Plain,
                                                       [&] { taps.push_back("cancel"); });
    auto done = std::make_shared<kit::BarButtonItem>("完成", kit::BarButtonItemStyle::Plain,
                                                     [&] { taps.push_back("done"); });
    auto bar = std::make_shared<kit::Toolbar>(Rect(0, 400, 375, 44));
    // One pixel of brand colour is enough: the point sampled later, (187, 22), is the middle of
    // the 375 x 44 bar, far from both buttons, so it has that colour only if the image is
    // stretched.
    gfx::Canvas pixel({1, 1}, 1);
    pixel.fillRect(Rect(0, 0, 1, 1), kBrandColor);
    bar->setBackgroundImage(pixel.makeImage(), kit::ToolbarPosition::Any, kit::BarMetrics::Default);
    bar->setItems(
        {cancel, std::make_shared<kit::BarButtonItem>(kit::BarButtonSystemItem::FlexibleSpace), done});
    window()->addSubview(bar);
    settle();

    auto left = bar->buttonForItem(*cancel), right = bar->buttonForItem(*done);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->frame().x(), kit::Toolbar::kEdgeMargin);
    EXPECT_EQ(right->frame().maxX(), 375 - kit::Toolbar::kEdgeMargin);
    EXPECT_EQ(right->currentTitleColor(), gfx::Color::whiteColor());
    EXPECT_EQ(colourAt(*bar, {187, 22}), kBrandBlue) << "the 1 x 1 background image fills the bar";

    // Tapped in the opposite order to the items, so the recorded list also proves that each title
    // runs its own handler.
    EXPECT_TRUE(ui::tapText("完成"));
    EXPECT_TRUE(ui::tapText("取消"));
    EXPECT_EQ(taps, (std::vector<std::string>{"done", "cancel"}));
}

TEST_F(ControlsTest, SegmentedControlReportsTapsOnOtherSegmentsButNotSelectionByCode) {
    auto tabs = std::make_shared<kit::SegmentedControl>(std::vector<std::string>{"全部", "跟团游", "自由行"},
                                                        Rect(0, 64, 375, 44));
    kit::TextAttributes grey, blue;
    grey.foregroundColor = gfx::Color::gray();
    blue.foregroundColor = kBrandColor;
    tabs->setTitleTextAttributes(grey);
    tabs->setSelectedTitleTextAttributes(blue);
    tabs->setSelectionIndicatorColor(kBrandColor);
    tabs->setTag(1);
    counting(*tabs);
    window()->addSubview(tabs);
    settle();
    EXPECT_EQ(tabs->selectedSegmentIndex(), 0);

    // Three segments share 375 points, 125 each, so x = 300 lies in the third (250 to 375), index
    // 2, and y = 80 is within the control's 64 to 108.
    ui::tapAt({300, 80});
    EXPECT_EQ(tabs->selectedSegmentIndex(), 2);
    EXPECT_EQ(changes, 1);
    ui::tapAt({300, 80});
    EXPECT_EQ(changes, 1) << "the selected segment again";

    // 0 and 1 are taken in turn, the second 1 changes nothing, and 7 and -1 are dropped rather
    // than clamped, which leaves 1.
    for (int index : {0, 1, 1, 7, -1}) tabs->setSelectedSegmentIndex(index, true);
    EXPECT_EQ(tabs->selectedSegmentIndex(), 1) << "indices outside the segments are ignored";
    EXPECT_EQ(changes, 1);

    // Row 43 is the last pixel row of the 44-point control, where the indicator is drawn; x = 187
    // is in the middle segment and x = 60 in the unselected first one.
    EXPECT_EQ(colourAt(*tabs, {187, 43}), kBrandBlue) << "the indicator under the middle segment";
    EXPECT_EQ(colourAt(*tabs, {60, 43}), (Rgb{255, 255, 255}));
}

TEST_F(ControlsTest, PageControlStepsTowardATapAndKeepsItsPageInRange) {
    auto dots = std::make_shared<kit::PageControl>(Rect(0, 200, 375, 20));
    dots->setNumberOfPages(3);
    dots->setCurrentPageIndicatorTintColor(kBrandColor);
    dots->setPageIndicatorTintColor(gfx::Color::lightGray());
    counting(*dots);
    window()->addSubview(dots);
    settle();

    // A tap moves one page toward its side however far out it lands, so x = 300 gives page 1 and
    // not 2.
    ui::tapAt({300, 210});
    EXPECT_EQ(dots->currentPage(), 1);
    ui::tapAt({300, 210});
    ui::tapAt({300, 210});
    EXPECT_EQ(dots->currentPage(), 2);
    EXPECT_EQ(changes, 2) << "no change past the last page";
    ui::tapAt({20, 210});
    EXPECT_EQ(dots->currentPage(), 1);
    EXPECT_EQ(changes, 3);

    Rect current = dots->rectForDot(1);
    EXPECT_EQ(colourAt(*dots, {current.midX(), current.midY()}), kBrandBlue);

    // Disabling stops taps only. Code can still set the page: 9 becomes 2, the last of three, and
    // with no pages the current page falls back to 0.
    dots->setEnabled(false);
    ui::tapAt({300, 210});
    EXPECT_EQ(dots->currentPage(), 1);
    dots->setCurrentPage(9);
    EXPECT_EQ(dots->currentPage(), 2);
    dots->setNumberOfPages(0);
    EXPECT_EQ(dots->currentPage(), 0);
    EXPECT_EQ(changes, 3) << "changes by code are not reported";
}

}  // namespace
