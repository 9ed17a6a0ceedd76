/*
 * Turns the wheels of a date picker by simulated drags and taps and compares the resulting date,
 * the row labels and the number of change events. A test places a picker on the window, sets its
 * date or bounds by code, settles, then turns one wheel and waits for it to stop before reading
 * anything. The expected values for today rely on the test clock standing at 15 November 2023.
 */
#include <memory>

#include "kit/DatePicker.h"
#include "kit/Label.h"
#include "kit/PickerView.h"
#include "kit/ScrollView.h"
#include "kit/Window.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"
#include "sys/Calendar.h"
#include "sys/Clock.h"

namespace {

using kit::DatePicker;
using kit::Point;
using kit::Rect;
namespace ui = ravo::test::ui;

// Minutes and seconds are zero and the hour defaults to noon, so dates can be compared exactly.
// The result is dereferenced unchecked, so the arguments must form a real date.
double day(int year, int month, int dayOfMonth, int hour = 12) {
    return *sys::Calendar::date({year, month, dayOfMonth, hour, 0, 0});
}

class DatePickerTest : public ravo::test::UiTest {
protected:
    std::shared_ptr<DatePicker> picker() {
        auto view = std::make_shared<DatePicker>(Rect(0, 300, 320, 216));
        view->addTarget(kit::ControlEvent::ValueChanged, [this] { ++changes; });
        window()->addSubview(view);
        settle();
        return view;
    }
    // Turns a wheel (0 year, 1 month, 2 day) on by `rows` with a drag, then lets it stop.
    void turn(int component, int rows) {
        // Three columns share 320 points less two gaps of 5, so each is 103.33 wide and the
        // middles fall at 51.67, 160 and 268.33.
        double x = (320.0 - 10) / 3 / 2 + component * ((320.0 - 10) / 3 + 5);
        // Dragging up brings later rows to the middle, hence the minus sign; a negative count
        // turns the wheel back.
        ui::drag({x, 300 + 108}, {0, -rows * kit::PickerView::kDefaultRowHeight});
        advance(kit::ScrollView::kSettleDuration);
    }
    std::string shown(DatePicker& view, int component) {
        auto& wheels = *view.pickerView();
        // A row without a label yields an empty string, so the comparison fails with a readable
        // message instead of a crash.
        auto label = std::dynamic_pointer_cast<kit::Label>(
            wheels.viewForRow(wheels.selectedRowInComponent(component), component));
        return label ? label->text() : "";
    }
    int changes = 0;
};

TEST_F(DatePickerTest, AGivenDayWithTodayAsTheLatestCannotBeTurnedPastToday) {
    auto view = picker();
    // Read once, so the maximum and the later comparison use the same instant.
    double today = sys::now();
    view->setDate(day(1990, 5, 20));
    view->setMaximumDate(today);
    settle();
    EXPECT_EQ(view->date(), day(1990, 5, 20));
    EXPECT_EQ(shown(*view, 0), "1990年");
    EXPECT_EQ(shown(*view, 1), "5月");
    EXPECT_EQ(shown(*view, 2), "20日");
    EXPECT_EQ(changes, 0) << "setting by code sends nothing";

    turn(0, 3);  // 1993: allowed
    EXPECT_EQ(view->date(), day(1993, 5, 20));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(view->pickerView()->numberOfRowsInComponent(0), 2023 - 1900 + 1)
        << "the years end with today's";
    view->setDate(day(2023, 5, 20));
    settle();
    // May plus seven rows is December, past the maximum. The picker corrects date and wheels
    // together and still sends one event, taking the count from 1 to 2.
    turn(1, 7);  // 20 December 2023 springs back to today, 15 November
    EXPECT_EQ(view->date(), today);
    EXPECT_EQ(shown(*view, 1), "11月");
    EXPECT_EQ(shown(*view, 2), "15日");
    EXPECT_EQ(changes, 2);
}

TEST_F(DatePickerTest, WithoutALatestDateDaysAfterTodayStaySelectable) {
    auto view = picker();
    auto today = sys::Calendar::components(sys::now());
    // No date was set, so the picker starts from today, and one year on would be refused if today
    // were an implied maximum.
    turn(0, 1);
    auto chosen = sys::Calendar::components(view->date());
    EXPECT_EQ(chosen.year, today.year + 1);
    EXPECT_EQ(chosen.month, today.month);
    EXPECT_EQ(chosen.day, today.day);
}

TEST_F(DatePickerTest, AMonthTurnKeepsTheDayWithinTheNewMonth) {
    auto view = picker();
    view->setDate(day(2015, 1, 31));
    settle();
    // 31 January has no counterpart in February: the day drops to 28 in 2015 and to 29 in the leap
    // year 2016, and the day wheel shortens to match.
    turn(1, 1);
    EXPECT_EQ(view->date(), day(2015, 2, 28));
    EXPECT_EQ(view->pickerView()->numberOfRowsInComponent(2), 28);
    view->setDate(day(2016, 1, 31));
    settle();
    turn(1, 1);
    EXPECT_EQ(view->date(), day(2016, 2, 29));
}

TEST_F(DatePickerTest, DatesAndBoundsSetByCodeStayWithinTheBounds) {
    auto view = picker();
    view->setMinimumDate(day(2000, 1, 1));
    view->setMaximumDate(day(2010, 1, 1));
    view->setDate(day(2020, 6, 1));
    EXPECT_EQ(view->date(), day(2010, 1, 1));
    view->setDate(day(1990, 6, 1));
    EXPECT_EQ(view->date(), day(2000, 1, 1));
    // Removing the maximum lifts that bound alone; the same 2020 date that was cut to 2010 above
    // is now kept.
    view->setMaximumDate(std::nullopt);
    view->setDate(day(2020, 6, 1));
    EXPECT_EQ(view->date(), day(2020, 6, 1));
    EXPECT_EQ(changes, 0);
}

TEST_F(DatePickerTest, TimeModeTurnsHoursAndMinutes) {
    auto view = picker();
    view->setDatePickerMode(kit::DatePickerMode::Time);
    view->setDate(day(2015, 3, 7, 9));
    settle();
    EXPECT_EQ(view->pickerView()->numberOfComponents(), 2);
    double x = 320.0 / 2 - 2.5 - (320.0 - 5) / 4;  // the hour wheel's middle
    // Two columns of 157.5 put the hour wheel's middle at x = 78.75. A tap one row below the
    // middle selects the next hour, 9 to 10.
    ui::tapAt({x, 300 + 108 + kit::PickerView::kDefaultRowHeight});
    advance(kit::ScrollView::kSettleDuration);
    EXPECT_EQ(view->date(), day(2015, 3, 7, 10));
}

}  // namespace
