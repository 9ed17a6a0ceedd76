// The month price calendar: its 42 dates, the texts and preselection of a redraw, and taps.
#include "foundation/ColorHelpers.h"
#include "kit/Label.h"
#include "kit/ViewController.h"
#include "parts/CalendarDates.h"
#include "parts/CalendarListView.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"

namespace ravo::test {

namespace {

// Builds a departure from strings, the form in which the calendar gets its dates, prices and seat
// counts. The child price is fixed at "1" because no test in this file reads it.
Travels departure(const std::string& date, const std::string& price, const std::string& seats) {
    Travels travels;
    travels.TravelLineDate = date;
    travels.PersonPrice = price;
    travels.ChildPrice = "1";
    travels.RemainCount = seats;
    return travels;
}

// Writes month and day without padding, so 1 February 2015 gives "2015-2-1", unlike the padded
// dates of the departures.
std::string dateText(const PickerDate& date) {
    return std::to_string(date.year) + "-" + std::to_string(date.month) + "-" + std::to_string(date.day);
}

// A grid is leading days, then the month, then enough following days to reach 42. December 2015
// has 2 leading days and 31 of its own, which leaves 9 and ends the grid on 2016-1-9.
TEST(CalendarDatesTest, TheGridHoldsTheMonthBetweenItsNeighbours) {
    const struct {
        std::uint64_t year;
        std::uint64_t month;
        const char* first;
        const char* last;
        const char* firstOfMonth;  // at the grid position of day 1
        std::size_t leading;
    } cases[] = {
        // Day 1 a Sunday and 28 days: no leading days, 14 days of March.
        {2015, 2, "2015-2-1", "2015-3-14", "2015-2-1", 0},
        {2015, 12, "2015-11-29", "2016-1-9", "2015-12-1", 2},
        {2016, 1, "2015-12-27", "2016-2-6", "2016-1-1", 5},
        {2016, 3, "2016-2-28", "2016-4-9", "2016-3-1", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstOfMonth);
        const auto grid = monthGrid(c.year, c.month);
        // Stops the test on a wrong size, because front, back and the index below need a filled
        // grid.
        ASSERT_EQ(grid.size(), 42u);
        EXPECT_EQ(dateText(grid.front()), c.first);
        EXPECT_EQ(dateText(grid.back()), c.last);
        EXPECT_EQ(dateText(grid[c.leading]), c.firstOfMonth);
        // The column follows from the position alone, with Sunday as 0, whichever month a cell
        // belongs to.
        for (std::size_t i = 0; i < grid.size(); ++i) EXPECT_EQ(grid[i].weekIndex, i % 7);
    }
    // Month 0 stands for no month and gives an empty grid instead of dates.
    EXPECT_TRUE(monthGrid(2015, 0).empty());
    // Weekdays count from Sunday as 0, so Thursday 18 June 2015 is 4.
    EXPECT_EQ(GetWeekday1(2015, 6, 18), 4u);
    EXPECT_EQ(GetWeekday1(0, 1, 1), 6u);
}

// The month comes first in the arguments, then the year. 2100 divides by 100 but not by 400 and
// keeps 28 days, while 2000 divides by 400 and gets 29.
TEST(CalendarDatesTest, FebruaryFollowsTheGregorianLeapYears) {
    EXPECT_EQ(monthLength(2, 2016), 29u);
    EXPECT_EQ(monthLength(2, 2015), 28u);
    EXPECT_EQ(monthLength(2, 2100), 28u);
    EXPECT_EQ(monthLength(2, 2000), 29u);
    EXPECT_EQ(monthLength(4, 2015), 30u);
    EXPECT_EQ(monthLength(12, 2015), 31u);
}

class CalendarViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        calendar = std::make_shared<CalendarListView>(kit::Rect(0, 0, 375, 370));
        auto holder = std::make_shared<kit::ViewController>();
        show(holder);
        holder->view()->addSubview(calendar);
        // The three blocks record into the fixture: one counter for each arrow, and the list of
        // departures handed over by taps and preselection.
        calendar->setDataSoure(
            std::nullopt, [this] { ++lefts; }, [this] { ++rights; },
            [this](const std::optional<Travels>& travels) { tapped.push_back(travels); });
        settle();
    }

    // Sets the month before the reload, which titles and lays out the grid from pickerDate. It
    // does not settle, so a test can look at the state before the cells exist.
    void draw(std::uint64_t year, std::uint64_t month, const std::vector<Travels>& list) {
        calendar->pickerDate.year = year;
        calendar->pickerDate.month = month;
        calendar->ReloadDataWithDataList(list);
    }

    // Cell tags count from 1, so position 0 has tag 1. The result is null while no cells are
    // drawn, and texts() dereferences it, so settle first.
    std::shared_ptr<kit::View> cell(std::size_t position) {
        for (const auto& view : calendar->calendarListView->subviews()) {
            if (view->tag() == static_cast<long>(position) + 1) return view;
        }
        return nullptr;
    }

    // Collects the labels in subview order, which gives day, price and seats; other kinds of
    // subview are skipped.
    std::vector<std::string> texts(std::size_t position) {
        std::vector<std::string> out;
        for (const auto& view : cell(position)->subviews()) {
            if (auto label = std::dynamic_pointer_cast<kit::Label>(view)) out.push_back(label->text());
        }
        return out;
    }

    std::shared_ptr<CalendarListView> calendar;
    int lefts = 0;
    int rights = 0;
    // An empty entry means that the tapped day had no departure to hand over.
    std::vector<std::optional<Travels>> tapped;
};

TEST_F(CalendarViewTest, ARedrawTitlesAtOnceThenShowsPricesAndSeatsAndPreselectsTheEarliest) {
    // June 2015 starts on a Monday: May 31 is its one leading cell.
    draw(2015, 6,
         {departure("2015-06-10", "899", "8"), departure("2015-05-31", "799", "0"),
          departure("2015-06-12", "999", "9"), departure("2015-06-13", "1099", "15"),
          departure("2015-6-20", "1199", "3")});
    EXPECT_EQ(calendar->titleLabel->text(), "2015年6月");
    // The title changes within the call, but the cells come in a later pass, hence the settle
    // below.
    EXPECT_TRUE(calendar->calendarListView->subviews().empty());
    settle();
    ASSERT_EQ(calendar->calendarListView->subviews().size(), 42u);
    // With one leading cell, June's day n sits at position n and position 0 is May 31. Its 0 seats
    // read as a live query, not as a number.
    EXPECT_EQ(texts(0), (std::vector<std::string>{"31", "￥799", "实时查询"}));
    EXPECT_EQ(texts(10), (std::vector<std::string>{"10", "￥899", "余位:8"}));
    EXPECT_EQ(texts(12), (std::vector<std::string>{"12", "￥999", "余位:>9"}));
    EXPECT_EQ(texts(13), (std::vector<std::string>{"13", "￥1099", "余位:>9"}));
    EXPECT_EQ(texts(20), (std::vector<std::string>{"20", "￥1199", "余位:3"}));
    // A day without departure keeps its price and seat labels, with empty texts.
    EXPECT_EQ(texts(1), (std::vector<std::string>{"1", "", ""}));
    ASSERT_TRUE(calendar->travels);
    EXPECT_EQ(calendar->travels->TravelLineDate, "2015-05-31");
    EXPECT_EQ(cell(0)->backgroundColor(), ColorRGBWithString("#FF6600"));
    // The screen is told of the day drawn selected, as of a tapped one.
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0]->TravelLineDate, "2015-05-31");
    EXPECT_EQ(cell(10)->backgroundColor(), gfx::Color::whiteColor());

    // A one-digit month is drawn but a tap does not find it; a day without departure is
    // highlighted all the same.
    for (const std::size_t position : {20u, 2u}) {
        ASSERT_TRUE(ui::tap(cell(position)));
        EXPECT_FALSE(calendar->travels);
        EXPECT_EQ(cell(position)->backgroundColor(), ColorRGBWithString("#FF6600"));
    }
    ASSERT_TRUE(ui::tap(cell(12)));
    ASSERT_TRUE(calendar->travels);
    EXPECT_EQ(calendar->travels->PersonPrice, "999");
    // A deselected cell returns to its own colour: clear for day 2, which has no departure, and
    // white for May 31, which has one.
    EXPECT_EQ(cell(2)->backgroundColor(), gfx::Color::clear());
    EXPECT_EQ(cell(0)->backgroundColor(), gfx::Color::whiteColor());
    // One preselection and three taps make four calls; the taps on positions 20 and 2 handed over
    // nothing.
    ASSERT_EQ(tapped.size(), 4u);
    EXPECT_FALSE(tapped[1]);
    EXPECT_EQ(tapped[3]->TravelLineDate, "2015-06-12");
}

TEST_F(CalendarViewTest, WithoutDeparturesNothingIsPreselectedAndMonthZeroDrawsNoCells) {
    draw(2015, 7, {});
    settle();
    EXPECT_EQ(calendar->calendarListView->subviews().size(), 42u);
    EXPECT_FALSE(calendar->travels);
    EXPECT_TRUE(tapped.empty());
    // The list has a departure, but month 0 has no cells to select it in. The 42 cells of the draw
    // before must go as well.
    draw(0, 0, {departure("2015-07-01", "1", "1")});
    settle();
    EXPECT_EQ(calendar->titleLabel->text(), "");  // no month, no "0年0月"
    EXPECT_TRUE(calendar->calendarListView->subviews().empty());
    EXPECT_FALSE(calendar->travels);
}

// The points lie 30 in from either edge of the 375 wide calendar. The calendar reports an arrow
// and leaves pickerDate as it is; stepping the month is up to the owner of the blocks.
TEST_F(CalendarViewTest, TheArrowsCallTheirBlocksOnly) {
    draw(2015, 7, {});
    settle();
    ui::tapAt({30, 22});
    ui::tapAt({375 - 30, 22});
    EXPECT_EQ(lefts, 1);
    EXPECT_EQ(rights, 1);
    EXPECT_EQ(calendar->pickerDate.month, 7u);
}

}  // namespace

}  // namespace ravo::test
