/*
 * Drives the two photo sheets as a user would: a test shows one, advances the clock past the slide
 * of 0.3, taps, and then checks frames, reported indexes and what is left on the window. The clock
 * is moved by hand, so the state right after a tap and the state after the slide can be told
 * apart. Changes that take effect at once are therefore checked before advance(), and removal
 * after it.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "kit/TableViewCell.h"
#include "kit/ViewController.h"
#include "kit/Window.h"
#include "parts/FoundationNibs.h"
#include "parts/RVPhotoActionSheet.h"
#include "parts/RVPhotoChooseView.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"
#include "sys/Device.h"

namespace ravo {
namespace {

namespace ui = test::ui;

class SheetsTest : public test::UiTest {
protected:
    // The base comes first, since show() needs its window. The plain controller supplies the one
    // view that is left there once a sheet has gone.
    void SetUp() override {
        UiTest::SetUp();
        show(std::make_shared<kit::ViewController>());
    }

    // A phone of 320 points across and `height` high, with a key window of its size.
    void setScreenHeight(double height) {
        // The facts are changed before the window is made, because the window is given no size of
        // its own here.
        auto facts = sys::Device::facts();
        facts.screenWidth = 320;
        facts.screenHeight = height;
        sys::Device::setFacts(facts);
        phoneWindow_ = std::make_shared<kit::Window>();
        phoneWindow_->makeKeyAndVisible();
    }

    // The number in a title is its row, so a cell's text shows which row it stands for.
    static std::vector<std::string> titles(int count) {
        std::vector<std::string> result;
        for (int i = 0; i < count; ++i) result.push_back("选项" + std::to_string(i));
        return result;
    }

    // The sheet shown with `count` titles, slid in.
    std::shared_ptr<RVPhotoActionSheet> showSheet(int count, RVPhotoActionSheet::IndexBlock block = {}) {
        auto sheet = RVPhotoActionSheet::initIndexBlock(std::move(block));
        sheet->showWithDataList(titles(count));
        // Runs the slide to its end; settle() then lets layout finish, so callers read resting
        // frames.
        advance(0.3);
        settle();
        return sheet;
    }

    std::shared_ptr<kit::Window> phoneWindow_;
};

TEST_F(SheetsTest, TheListRestsOnTheBarAndIsAtMostHalfTheScreenHigh) {
    struct Case {
        double screenHeight;
        int titles;
        double listHeight;
        bool scrolls;
    };
    // The list height is the smaller of 50 points a row and half the screen. At 480 high, 4 rows
    // take 200, but 5 would take 250 and are cut to 240, so the list scrolls. At 600 high, 6 rows
    // fill the 300 exactly and do not scroll.
    for (const Case& c : std::vector<Case>{{480, 4, 200, false},
                                           {480, 5, 240, true},
                                           {568, 5, 250, false},
                                           {568, 6, 284, true},
                                           {600, 6, 300, false}}) {
        setScreenHeight(c.screenHeight);
        auto sheet = showSheet(c.titles);
        const double height = c.screenHeight;
        // The list ends where the bar of 60 begins: at 480 high with 4 rows its top is 480 - 200 -
        // 60 = 220.
        EXPECT_EQ(sheet->tableView->frame(), kit::Rect(0, height - c.listHeight - 60, 320, c.listHeight))
            << c.screenHeight << " / " << c.titles;
        EXPECT_EQ(sheet->bottomBgView->frame(), kit::Rect(0, height - 60, 320, 60));
        EXPECT_EQ(sheet->tableView->contentSize().height > c.listHeight, c.scrolls)
            << c.screenHeight << " / " << c.titles;
        // Takes this sheet away before the next case replaces the key window.
        sheet->hideInView();
        advance(0.3);
    }
}

TEST_F(SheetsTest, ShowingPutsADimmedBackdropAndTheSheetOnTheWindow) {
    auto sheet = showSheet(2);
    ASSERT_NE(sheet->bgView, nullptr);
    EXPECT_EQ(sheet->bgView->superview(), window());
    EXPECT_EQ(sheet->superview(), window());
    EXPECT_EQ(sheet->bgView->frame(), kit::Screen::bounds());
    EXPECT_EQ(sheet->bgView->alpha(), 1);
    EXPECT_EQ(sheet->bgView->layer().backgroundColor(), gfx::Color::white(0, 0.5));
    // The index path gives the row first and then the section, so this is the second row.
    auto cell = sheet->tableView->cellForRowAtIndexPath({1, 0});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->textLabel()->text(), "选项1");
    EXPECT_EQ(sheet->tableView->rectForRowAtIndexPath({1, 0}).height(), 50);
}

TEST_F(SheetsTest, ChoosingReportsTheIndexWhileShownThenEverythingGoes) {
    std::optional<long> chosen;
    std::optional<double> listTopWhenChosen;
    // Declared before it is assigned, because the block captures it by reference and reads the
    // list's position when it is called.
    std::shared_ptr<RVPhotoActionSheet> sheet;
    sheet = showSheet(4, [&](long index) {
        chosen = index;
        listTopWhenChosen = sheet->tableView->frame().y();
    });
    const double restingTop = sheet->tableView->frame().y();
    auto cell = sheet->tableView->cellForRowAtIndexPath({2, 0});
    ASSERT_TRUE(ui::tap(cell));
    EXPECT_EQ(chosen, 2);
    // The list had not moved when the block ran, so the choice is reported before the sheet starts
    // to slide.
    EXPECT_EQ(listTopWhenChosen, restingTop);
    EXPECT_EQ(sheet->bgView->superview(), nullptr);  // the backdrop goes at once
    // No time has passed since the tap, so the sheet itself is still on the window; it is removed
    // when the slide ends.
    EXPECT_NE(sheet->superview(), nullptr);
    advance(0.3);
    EXPECT_EQ(sheet->superview(), nullptr);
    EXPECT_EQ(window()->subviews().size(), 1u);  // only the screen's view is left
    sheet.reset();
}

// One counter serves all three sheets, so the final zero covers the dimmed area, the cancel button
// and the strip.
TEST_F(SheetsTest, CancelAndTheDimmedAreaHideWithoutReportingButTheBarStripDoesNot) {
    int reports = 0;
    auto counting = [&](long) { ++reports; };

    auto sheet = showSheet(3, counting);
    ui::tapAt({160, 40});  // the dimmed area above the list
    advance(0.3);
    EXPECT_EQ(sheet->superview(), nullptr);

    sheet = showSheet(3, counting);
    ASSERT_TRUE(ui::tap(sheet->cancelButton));
    advance(0.3);
    EXPECT_EQ(sheet->superview(), nullptr);

    sheet = showSheet(3, counting);
    const kit::Rect bar = sheet->bottomBgView->frame();
    // The strip belongs to the bar and not to the dimmed area, so a tap there is swallowed and the
    // sheet stays up.
    ui::tapAt({bar.midX(), bar.y() + 5});  // the strip above the cancel button
    advance(0.3);
    EXPECT_NE(sheet->superview(), nullptr);
    EXPECT_EQ(reports, 0);
}

// With no titles the list has no height, yet the bar still rises by its full 60 points, which
// keeps the cancel button within reach.
TEST_F(SheetsTest, AnEmptyListRaisesOnlyTheBar) {
    auto sheet = showSheet(0);
    EXPECT_EQ(sheet->tableView->frame().height(), 0);
    EXPECT_EQ(sheet->bottomBgView->frame().y(), kit::Screen::bounds().height() - 60);
}

TEST_F(SheetsTest, ChooserButtonsReportTheirTagLessAHundredAndSlideAway) {
    // Registered before create(), which builds the chooser from a nib.
    registerFoundationNibs();
    auto chooser = RVPhotoChooseView::create();
    ASSERT_NE(chooser, nullptr);
    std::vector<long> reports;
    chooser->showWithOnClick([&](long index) { reports.push_back(index); });
    advance(0.3);
    settle();
    const double height = kit::Screen::bounds().height();
    EXPECT_EQ(chooser->frame(), kit::Rect(0, height - 170, kit::Screen::bounds().width(), 170));

    std::shared_ptr<kit::Button> last;
    // The chooser's buttons are told apart by tag: 102 less 100 gives the index 2 expected below.
    for (const auto& view : chooser->subviews()) {
        if (auto button = std::dynamic_pointer_cast<kit::Button>(view); button && button->tag() == 102)
            last = button;
    }
    ASSERT_NE(last, nullptr);
    ASSERT_TRUE(ui::tap(last));
    EXPECT_EQ(reports, std::vector<long>{2});
    // Nothing is advanced after the tap, so these are already the end values of the slide: the
    // chooser is below the screen and the backdrop clear, while both are still in the view tree.
    EXPECT_EQ(chooser->frame().y(), 768);
    auto backdrop = chooser->superview();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->alpha(), 0);
}

}  // namespace
}  // namespace ravo
