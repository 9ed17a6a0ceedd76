/*
 * Checks three sheets that rise from the bottom edge over a dimmed background: a date wheel, a
 * year wheel and a list of texts. Each is created, shown with a block, and closed by its confirm
 * or cancel action, and only confirming runs the block. Frames hold their end values as soon as a
 * slide begins, whereas the background is removed after it, so the tests advance the clock before
 * they check removal. Today is pinned by the test clock, which makes the limits of the date wheel
 * predictable.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ColorHelpers.h"
#include "kit/BarButtonItem.h"
#include "kit/Button.h"
#include "kit/DatePicker.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/PickerView.h"
#include "kit/Screen.h"
#include "kit/Toolbar.h"
#include "kit/ViewController.h"
#include "kit/Window.h"
#include "parts/FoundationNibs.h"
#include "parts/RVDataPickerView.h"
#include "parts/RVDatePicker.h"
#include "parts/RVYearPicker.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"
#include "sys/DateFormatter.h"

namespace ravo {
namespace {

namespace ui = test::ui;

class PickersTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Noon on 10 June 2016 in the device's time zone.
        clock().set(*sys::DateFormatter::parse("2016-06-10 12:00", "yyyy-MM-dd HH:mm"));
        registerFoundationNibs();
        show(std::make_shared<kit::ViewController>());
    }

    // The text must be a valid day, because the parse result is dereferenced unchecked.
    static double day(const std::string& text) { return *sys::DateFormatter::parse(text, "yyyy-MM-dd"); }
    static std::string dayText(double moment) { return sys::DateFormatter::format(moment, "yyyy-MM-dd"); }
    double height() const { return kit::Screen::bounds().height(); }

    // The button of a sheet's bar by title.
    static std::shared_ptr<kit::Button> barButton(const std::shared_ptr<kit::View>& sheet,
                                                  const std::string& title) {
        // The predicate accepts buttons only, which is what allows the static cast of the view it
        // finds.
        return std::static_pointer_cast<kit::Button>(ui::findView(sheet, [&](const kit::View& v) {
            auto* button = dynamic_cast<const kit::Button*>(&v);
            return button && button->titleForState(kit::ControlState::Normal) == title;
        }));
    }
};

TEST_F(PickersTest, DateSheetOpensOnTheGivenDayAndBoundsItByToday) {
    auto empty = RVDatePicker::initWithDate("");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(dayText(empty->datePicker->date()), "2016-06-10");
    // An empty text opens on today with no upper limit; a given day makes today the limit.
    EXPECT_FALSE(empty->datePicker->maximumDate());
    empty->datePicker->setDate(day("2017-01-02"));
    EXPECT_EQ(dayText(empty->datePicker->date()), "2017-01-02");  // days after today stay selectable

    auto birthday = RVDatePicker::initWithDate("1990-05-20");
    EXPECT_EQ(dayText(birthday->datePicker->date()), "1990-05-20");
    birthday->datePicker->setDate(day("2017-01-02"));
    // 2 January 2017 lies after the pinned today, so the wheel falls back to 10 June 2016.
    EXPECT_EQ(dayText(birthday->datePicker->date()), "2016-06-10");

    // Not a day: the wheel still ends on a valid one.
    EXPECT_EQ(dayText(RVDatePicker::initWithDate("20/05/1990")->datePicker->date()), "2016-06-10");
}

TEST_F(PickersTest, DateSheetRisesAndConfirmReportsTheDayWhileSlidingTowards768) {
    std::vector<std::string> reported;
    auto sheet = RVDatePicker::initWithDate("");
    sheet->showWithOnClickOK([&](const std::string& text) { reported.push_back(text); });
    advance(0.3);
    // The rise must be over before the taps below, which go by where things are on the screen.
    settle();
    const double width = kit::Screen::bounds().width();
    EXPECT_EQ(sheet->frame(), kit::Rect(0, height() - 200, width, 200));
    auto backdrop = sheet->superview();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->superview(), window());
    EXPECT_EQ(backdrop->layer().backgroundColor(), gfx::Color::white(0, 0.5));

    // A tap on the dimmed area does nothing.
    ui::tapAt({width / 2, 50});
    advance(0.5);
    EXPECT_EQ(sheet->frame().y(), height() - 200);

    sheet->datePicker->setDate(day("2015-03-07"));
    ASSERT_TRUE(ui::tap(barButton(sheet, "确定")));
    // Reported during the tap itself, before any time has passed.
    EXPECT_EQ(reported, std::vector<std::string>{"2015-03-07"});
    // Confirming slides to a fixed 768 whatever the screen height, while cancelling slides to the
    // screen's own edge.
    EXPECT_EQ(sheet->frame().y(), 768);
    EXPECT_EQ(backdrop->alpha(), 0);
    advance(0.45);
    EXPECT_EQ(backdrop->superview(), nullptr);
}

TEST_F(PickersTest, CancelNeverReportsAndSlidesToTheScreenEdge) {
    int reports = 0;
    auto date = RVDatePicker::initWithDate("");
    date->showWithOnClickOK([&](const std::string&) { ++reports; });
    auto year = RVYearPicker::create();
    year->showWithOnClickOK([&](const auto&) { ++reports; });
    advance(0.3);
    settle();
    // One sheet is cancelled by a direct call and the other through its button, with a shared
    // counter for both blocks.
    date->oclickCancle();
    ASSERT_TRUE(ui::tap(barButton(year, "取消")));
    EXPECT_EQ(date->frame().y(), height());
    EXPECT_EQ(year->frame().y(), height());
    // Lets the slides finish, so a block called at their end would be counted too.
    advance(0.45);
    EXPECT_EQ(reports, 0);
}

TEST_F(PickersTest, YearSheetTitlesItsRowsAndReportsTheYearTheWheelStoppedOn) {
    auto sheet = RVYearPicker::create();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->years.empty());
    sheet->years = {"2014", "2015", "2016", "2015"};
    sheet->currentYear = "2015";
    // The rows and the selection follow only on reload, so both fields are set before it. "2015"
    // stands in rows 1 and 3, and the later match wins.
    sheet->reload();
    EXPECT_EQ(sheet->pickerView->selectedRowInComponent(0), 3);  // the last equal entry
    EXPECT_EQ(sheet->titleForRow(*sheet->pickerView, 0, 0), "2014 年");

    std::vector<std::optional<std::string>> reported;
    // The wheel still rests on row 3, yet confirming reports nothing chosen: the sheet reports
    // currentYear, not the wheel's position.
    sheet->currentYear.reset();
    sheet->showWithOnClickOK([&](const std::optional<std::string>& year) { reported.push_back(year); });
    advance(0.3);
    sheet->onclickOk();
    EXPECT_EQ(reported, std::vector<std::optional<std::string>>{std::nullopt});  // never turned

    // Stands in for turning the wheel, which sets currentYear to row 2, "2016". The block from the
    // show is still held, so a second confirm reports again.
    sheet->didSelectRow(*sheet->pickerView, 2, 0);
    sheet->onclickOk();
    EXPECT_EQ(reported.back(), "2016");
}

class ListSheetTest : public PickersTest {
protected:
    void SetUp() override {
        PickersTest::SetUp();
        // Starts just below the screen's lower edge, the place it returns to when dismissed.
        sheet_ = RVDataPickerView::create(kit::Rect(0, height(), kit::Screen::bounds().width(), 206));
    }

    // Shows the list and waits until the sheet has risen. Reports are noted as text and row, such
    // as "女/1", so one comparison checks both.
    void showList(const std::vector<std::string>& list) {
        sheet_->showInView(nullptr, list, [this](const std::string& text, std::uint64_t row) {
            reports_.push_back(text + "/" + std::to_string(row));
        });
        advance(0.3);
        settle();
    }

    std::shared_ptr<RVDataPickerView> sheet_;
    std::vector<std::string> reports_;
};

TEST_F(ListSheetTest, ARowSelectedBeforeTheShowIsWhatDoneReports) {
    showList({"男", "女"});
    sheet_->dissSelfView();
    advance(0.2);
    // Selected while the sheet is away. The next show must keep this row; going back to row 0
    // would report the first text.
    sheet_->pickerView->selectRow(1, 0, false);
    showList({"男", "女"});
    ASSERT_TRUE(ui::tap(sheet_->toolBar->buttonForItem(*sheet_->toolBar->items().back())));
    EXPECT_EQ(reports_, std::vector<std::string>{"女/1"});
}

TEST_F(ListSheetTest, TheSheetCoversTheWindowWhateverViewIsGivenAndFollowsTheWheel) {
    // A small view that isn't in the window, to show that the sheet takes neither its parent nor
    // its size from the view passed in.
    auto elsewhere = std::make_shared<kit::View>(kit::Rect(10, 10, 50, 50));
    sheet_->showInView(elsewhere, {"成人", "儿童"}, [this](const std::string& text, std::uint64_t row) {
        reports_.push_back(text + "/" + std::to_string(row));
    });
    advance(0.3);
    settle();
    ASSERT_NE(sheet_->bgView, nullptr);
    EXPECT_EQ(sheet_->bgView->superview(), window());
    EXPECT_EQ(sheet_->bgView->frame(), kit::Screen::bounds());
    EXPECT_EQ(sheet_->bgView->layer().backgroundColor(), gfx::Color::white(0, 0.4));
    EXPECT_EQ(sheet_->superview(), window());
    EXPECT_EQ(sheet_->frame(), kit::Rect(0, height() - 206, kit::Screen::bounds().width(), 206));
    EXPECT_EQ(sheet_->toolBar->barTintColor(), std::nullopt);
    EXPECT_EQ(sheet_->toolBar->backgroundColor(), ColorRGBWithString("#3ba5cc"));

    // The user turns the wheel by tapping the row below the middle.
    auto row = sheet_->pickerView->viewForRow(1, 0);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(ui::tap(row));
    advance(1);
    // The row number and the label follow the wheel before anything is confirmed.
    EXPECT_EQ(sheet_->selectRow, 1u);
    EXPECT_EQ(sheet_->chooiceLabel->text(), "儿童");
    sheet_->ClickOkButton();
    EXPECT_EQ(reports_, std::vector<std::string>{"儿童/1"});
    advance(0.2);
    // The background is dropped once the slide down has ended, so a null bgView means that the
    // sheet is closed.
    EXPECT_EQ(sheet_->bgView, nullptr);
    EXPECT_EQ(sheet_->frame().y(), height());
}

TEST_F(ListSheetTest, CancelAndTheDimmedAreaReportNothingAndANewShowDropsTheOldBlock) {
    showList({"身份证", "护照"});
    // This point lies above the sheet, on the dimmed area, which here closes the sheet, unlike in
    // the date sheet.
    ui::tapAt({100, 100});
    advance(0.2);
    EXPECT_EQ(sheet_->bgView, nullptr);

    int oldBlockCalls = 0;
    sheet_->showInView(nullptr, {"身份证", "护照"},
                       [&](const std::string&, std::uint64_t) { ++oldBlockCalls; });
    advance(0.3);
    sheet_->ClickCancelButton();
    advance(0.2);
    showList({"港澳通行证", "台胞证", "其他"});
    // Three rows instead of two show that the wheel was reloaded with the new list.
    EXPECT_EQ(sheet_->pickerView->numberOfRowsInComponent(0), 3);
    sheet_->ClickOkButton();
    // Neither the cancel nor the confirm of the later show may reach the block of the earlier one.
    EXPECT_EQ(oldBlockCalls, 0);
    ASSERT_EQ(reports_.size(), 1u);
}

TEST_F(ListSheetTest, MakingOneTurnsTextItemTitlesWhiteEverywhere) {
    // No sheet is made here because SetUp already did it. The colour is set on the shared
    // appearance, so it also reaches items that belong to no sheet, like the one made below.
    EXPECT_EQ(kit::BarButtonItem::appearanceTitleTextAttributes(kit::ControlState::Normal).foregroundColor,
              gfx::Color::whiteColor());
    kit::BarButtonItem elsewhere("保存", kit::BarButtonItemStyle::Plain);
    EXPECT_EQ(elsewhere.titleTextAttributes(kit::ControlState::Normal).foregroundColor,
              gfx::Color::whiteColor());
}

}  // namespace
}  // namespace ravo
