// The departure-date wheels and their row: where they stand for a date text, what a turn
// reports, and the calendar they count with.
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/RVHomeService.h"
#include "home/FiltratePickerView.h"
#include "home/RVListPageDatePickerCell.h"
#include "kit/Label.h"
#include "kit/PickerView.h"
#include "kit/ScrollView.h"
#include "kit/Window.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"

namespace ravo::test {
namespace {

// Noon on 15 June 2015 and on 15 November 2015 in the device's time zone (Asia/Shanghai).
constexpr double kJune2015 = 1434340800;
// With this start the twelve months offered cross into the next year.
constexpr double kNovember2015 = 1447560000;

// Sets the clock to June 2015, so the months offered run from June 2015 to May 2016 and the
// expected rows and texts are fixed. The service holds the query that the date row reads and
// writes, and `reported` collects the texts passed to its callback in order.
class DateWheelsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The clock is set before any wheels exist, because they build their month list from the
        // current date when created.
        clock().set(kJune2015);
        RVListPageDatePickerCell::registerNib();
    }

    // The wheel repeats its list many times to look endless, so a row maps to an entry by
    // remainder: row 651 with 13 entries gives entry 1, "2015年-6月".
    static std::string monthShown(FiltratePickerView& wheels) {
        const int row = wheels.datePicker->selectedRowInComponent(0);
        return wheels.yearWithMonthList[static_cast<std::size_t>(row) % wheels.yearWithMonthList.size()]
            .yearWithMonthString;
    }
    static std::string dayShown(FiltratePickerView& wheels) {
        const int row = wheels.datePicker->selectedRowInComponent(1);
        return wheels.dayWithWeekList[static_cast<std::size_t>(row) % wheels.dayWithWeekList.size()]
            .dayWithWeekString;
    }

    // The date row drawn on screen, reporting into `reported`.
    std::shared_ptr<RVListPageDatePickerCell> showCell(const std::optional<std::string>& date) {
        // The date goes into the query before the row is shown, because the row builds its wheels
        // from it when drawn.
        service->listPageModel.goDateCondition = date;
        auto cell = RVListPageDatePickerCell::create();
        cell->service = service;
        cell->ShowWithSelect([this](const std::string& text) { reported.push_back(text); });
        cell->setFrame({0, 100, 265, 265});
        window()->addSubview(cell);
        // The drawing pass has to happen here: callers use pickerView straight after this returns.
        settle();
        return cell;
    }

    // Turns a wheel by `rows` (down the list when positive), a row a tap on the row next to the
    // middle (the lower wheel rows reach past the row's bottom, where no touch gets in).
    void turn(RVListPageDatePickerCell& cell, int component, int rows) {
        auto& picker = *cell.pickerView->datePicker;
        for (int step = 0; step < std::abs(rows); ++step) {
            // The neighbour is looked up anew in each step, since the selected row has moved after
            // the tap before. A failed ASSERT leaves just this helper, not the calling test.
            auto row =
                picker.viewForRow(picker.selectedRowInComponent(component) + (rows > 0 ? 1 : -1), component);
            ASSERT_TRUE(row);
            ASSERT_TRUE(ui::tap(row));
            // Lets the scroll animation run out first; until the wheel rests,
            // selectedRowInComponent may not yet give the new row for the next step.
            advance(kit::ScrollView::kSettleDuration);
            settle();
        }
    }

    std::shared_ptr<RVHomeService> service = std::make_shared<RVHomeService>();
    std::vector<std::string> reported;
};

TEST_F(DateWheelsTest, TheWheelsStandOnTheDateText) {
    struct Case {
        std::optional<std::string> text;
        int monthRow;
        const char* month;
        const char* day;
    };
    // The wheel has 1300 rows and starts in the middle, at 650 = 50 × 13, which is the "不限" entry.
    // June 2015 is entry 1 and lands on 651, August on 653, and May 2016, the twelfth month, on
    // 662. A text without a day leaves the day wheel on "不限".
    const std::vector<Case> cases = {
        {"2015年6月18日   星期四", 651, "2015年-6月", "18日-星期四"},
        {"2015年8月", 653, "2015年-8月", "不限"},
        {"2016年5月18日   星期三", 662, "2016年-5月", "18日-星期三"},
        {"不限", 650, "不限", "不限"},
        {std::nullopt, 650, "不限", "不限"},
        {"明天", 650, "不限", "不限"},
        // Months outside the twelve offered stand for no date.
        {"2015年5月", 650, "不限", "不限"},
        {"2016年6月18日   星期六", 650, "不限", "不限"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("(none)"));
        auto wheels = FiltratePickerView::initWithDateStr(c.text, {0, 0, 265, 265});
        EXPECT_EQ(wheels->datePicker->selectedRowInComponent(0), c.monthRow);
        EXPECT_EQ(monthShown(*wheels), c.month);
        EXPECT_EQ(dayShown(*wheels), c.day);
    }
    auto august = FiltratePickerView::initWithDateStr("2015年8月", {0, 0, 265, 265});
    // August has 31 days plus the "不限" entry, 32 in all. Both wheels repeat their list 100 times:
    // 13 × 100 and 32 × 100 rows.
    EXPECT_EQ(august->dayWithWeekList.size(), 32u);
    EXPECT_EQ(august->monthRowCount(), 1300);
    EXPECT_EQ(august->dayRowCount(), 3200);
}

TEST_F(DateWheelsTest, TurningTheWheelsMakesTheDateText) {
    auto cell = showCell(std::nullopt);
    EXPECT_EQ(cell->lblTitle.lock()->text(), "不限");
    turn(*cell, 0, 2);
    EXPECT_EQ(monthShown(*cell->pickerView), "2015年-7月");
    EXPECT_EQ(dayShown(*cell->pickerView), "不限");
    // Every stop reports, so passing June on the way to July produces its own text. With the day
    // on "不限" the text ends at the month.
    EXPECT_EQ(reported, (std::vector<std::string>{"2015年6月", "2015年7月"}));
    // Three rows down from "不限" is the 3rd. The callback, the row's title and the query must all
    // receive the same text.
    turn(*cell, 1, 3);
    EXPECT_EQ(reported.back(), "2015年7月3日   星期五");
    EXPECT_EQ(cell->lblTitle.lock()->text(), "2015年7月3日   星期五");
    EXPECT_EQ(service->listPageModel.goDateCondition, "2015年7月3日   星期五");

    // Back to "不限" months: any day then means no date.
    turn(*cell, 0, -2);
    turn(*cell, 1, 1);
    EXPECT_EQ(reported.back(), "不限");
    EXPECT_EQ(service->listPageModel.goDateCondition, "不限");
}

TEST_F(DateWheelsTest, TheRowShowsTheQuerysTextAndRebuildsItsWheelsWhenDrawn) {
    auto cell = showCell("2015年8月");
    EXPECT_EQ(cell->lblTitle.lock()->text(), "2015年8月");
    EXPECT_EQ(monthShown(*cell->pickerView), "2015年-8月");
    // Holding the old wheels keeps them alive, so the comparison below cannot be fooled by a
    // reused address and their removal from the row can be checked.
    auto first = cell->pickerView;
    service->listPageModel.goDateCondition = "";
    // Changing the query does not redraw the row by itself; the rebuild happens in the drawing
    // pass requested here.
    cell->setNeedsDisplay();
    settle();
    EXPECT_EQ(cell->lblTitle.lock()->text(), "不限");
    EXPECT_NE(cell->pickerView, first);
    EXPECT_EQ(first->superview(), nullptr);
}

TEST_F(DateWheelsTest, MonthsRunTwelveAheadAcrossTheYear) {
    clock().set(kNovember2015);
    auto wheels = FiltratePickerView::initWithDateStr(std::nullopt, {0, 0, 265, 265});
    // "不限" comes first and twelve months follow. From November 2015, entry 3 is therefore January
    // 2016 and entry 12 October 2016.
    ASSERT_EQ(wheels->yearWithMonthList.size(), 13u);
    EXPECT_EQ(wheels->yearWithMonthList[0].yearWithMonthString, "不限");
    EXPECT_EQ(wheels->yearWithMonthList[1].yearWithMonthString, "2015年-11月");
    EXPECT_EQ(wheels->yearWithMonthList[3].yearWithMonthString, "2016年-1月");
    EXPECT_EQ(wheels->yearWithMonthList[12].yearWithMonthString, "2016年-10月");
}

TEST_F(DateWheelsTest, CalendarArithmetic) {
    // The century years check the full leap rule: 2000 is divisible by 400 and has 29 days in
    // February, 2100 is not and has 28.
    const std::vector<std::tuple<int, int, int>> days = {{2015, 2, 28}, {2016, 2, 29}, {2000, 2, 29},
                                                         {2100, 2, 28}, {2015, 4, 30}, {2015, 12, 31}};
    for (const auto& [year, month, count] : days) {
        EXPECT_EQ(FiltratePickerView::daysInMonth(year, month), static_cast<std::uint64_t>(count))
            << year << "-" << month;
    }
    // Monday counts as 1, so Thursday is 4 and Friday 5. The date in March 2100 lies just after a
    // February without a leap day; counting a 29th there would give 2 instead of 1.
    EXPECT_EQ(FiltratePickerView::GetWeekdays(2015, 6, 18), 4u);
    EXPECT_EQ(FiltratePickerView::GetWeekdays(2015, 7, 3), 5u);
    EXPECT_EQ(FiltratePickerView::GetWeekdays(2016, 1, 1), 5u);
    EXPECT_EQ(FiltratePickerView::GetWeekdays(2100, 3, 1), 1u);
}

TEST_F(DateWheelsTest, DateTexts) {
    PickerDate month;
    month.year = 2015;
    month.month = 7;
    // Without a day the text stops at the month and needs no weekday.
    EXPECT_EQ(RVListPageDatePickerCell::dateText(month), "2015年7月");
    PickerDate day = month;
    day.day = 3;
    day.weekIndex = 5;
    EXPECT_EQ(RVListPageDatePickerCell::dateText(day), "2015年7月3日   星期五");
    // A weekday index outside the known names voids the whole text, although year, month and day
    // are still set.
    day.weekIndex = UINT64_MAX;
    EXPECT_EQ(RVListPageDatePickerCell::dateText(day), "不限");
    EXPECT_EQ(RVListPageDatePickerCell::dateText(std::nullopt), "不限");
}

}  // namespace
}  // namespace ravo::test
