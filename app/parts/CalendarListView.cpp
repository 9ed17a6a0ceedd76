/*
 * Turns a list of departures and a month into a tappable grid of day cells, and reports the chosen
 * departure through a block. A reload stores the list, clears the old cells and posts
 * `buildCells`, which computes `grid_`, draws one cell per date and selects the first one with a
 * departure. Cells are linked to `grid_` by their tags, which `TapDayView` uses to get from a
 * tapped cell back to its date. Both the preselection and a tap update `travels` before calling
 * `ClickDayView`, so the host must have set `pickerDate` and the blocks before the grid is
 * rebuilt.
 */
#include "parts/CalendarListView.h"

#include <algorithm>

#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/Screen.h"
#include "kit/TapGestureRecognizer.h"
#include "parts/CalendarDates.h"
#include "sys/Format.h"
#include "sys/NumberScan.h"
#include "sys/RunLoop.h"
#include "sys/Text.h"

namespace ravo {

namespace {

const char* const kSelectedColor = "#FF6600";
const char* const kHeaderColor = "#3ba5cc";

std::shared_ptr<kit::Label> cellLabel(const kit::Rect& frame, double fontSize, const gfx::Color& color) {
    auto label = std::make_shared<kit::Label>(frame);
    label->setFont(gfx::Font::systemFont(fontSize));
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setBackgroundColor(gfx::Color::clear());
    label->setTextColor(color);
    return label;
}

// Whether a departure's date (year, month and day read as integers) is `date`.
bool departsOn(const Travels& travels, const PickerDate& date) {
    // Comparing numbers rather than text lets "2024-3-5" and "2024-03-05" both match 5 March. A
    // date with fewer than three parts matches no day.
    const auto parts = sys::componentsSeparatedBy(travels.TravelLineDate, "-");
    if (parts.size() < 3) return false;
    return sys::integerValue(parts[0]) == static_cast<std::int64_t>(date.year) &&
           sys::integerValue(parts[1]) == static_cast<std::int64_t>(date.month) &&
           sys::integerValue(parts[2]) == static_cast<std::int64_t>(date.day);
}

std::string twoDigits(std::uint64_t value) {
    // 7 becomes "07" and 12 stays "12".
    return sys::format(value < 10 ? "0%lu" : "%lu", static_cast<unsigned long>(value));
}

void paintSelected(kit::View& cell) {
    cell.setBackgroundColor(ColorRGBWithString(kSelectedColor));
    // All the labels turn white here, so deselecting a cell needs `cheangeView` to give each its
    // own colour back.
    for (const auto& label : cell.subviews()) {
        if (auto text = std::dynamic_pointer_cast<kit::Label>(label)) text->setTextColor(gfx::Color::whiteColor());
    }
}

// The calendar a header control lies in (the view is not yet shared while it builds its header).
std::shared_ptr<CalendarListView> calendarOf(const kit::View& control) {
    // The search runs at each tap, climbing from the button through `topView` to the calendar.
    for (auto view = control.superview(); view; view = view->superview()) {
        if (auto calendar = std::dynamic_pointer_cast<CalendarListView>(view)) return calendar;
    }
    return nullptr;
}

}  // namespace

CalendarListView::CalendarListView(const kit::Rect& frame) : kit::View(frame) {
    // The header is sized by the screen's width, not by `frame`, and so are the day cells; the two
    // have to agree for the week days to stand over their columns.
    const double width = kit::Screen::bounds().width();
    topView = std::make_shared<kit::View>(kit::Rect(0, 0, width, kHeaderHeight));
    topView->setBackgroundColor(gfx::Color::lightText());
    addSubview(topView);

    // The button is an untitled touch area of 60 by 44 points; the visible arrow is a separate
    // image of 9 by 13 laid over it.
    auto left = std::make_shared<kit::Button>(kit::Rect(0, 0, 60, 44));
    left->addTarget(kit::ControlEvent::TouchUpInside, [](kit::Control& sender) {
        if (auto calendar = calendarOf(sender)) calendar->leftArrowTapped();
    });
    topView->addSubview(left);
    auto leftArrow = std::make_shared<kit::ImageView>(gfx::Image::named("btn_right@2x.png"));
    leftArrow->setFrame(kit::Rect(25, 15, 9, 13));
    topView->addSubview(leftArrow);

    titleLabel = std::make_shared<kit::Label>(kit::Rect(100, 10, width - 200, 20));
    titleLabel->setFont(gfx::Font::systemFont(20));
    titleLabel->setTextAlignment(gfx::TextAlignment::Center);
    titleLabel->setBackgroundColor(gfx::Color::clear());
    topView->addSubview(titleLabel);

    auto right = std::make_shared<kit::Button>(kit::Rect(width - 60, 0, 60, 44));
    right->addTarget(kit::ControlEvent::TouchUpInside, [](kit::Control& sender) {
        if (auto calendar = calendarOf(sender)) calendar->rightArrowTapped();
    });
    topView->addSubview(right);
    auto rightArrow = std::make_shared<kit::ImageView>(gfx::Image::named("btn_Left@2x.png"));
    rightArrow->setFrame(kit::Rect(width - 35, 15, 9, 13));
    topView->addSubview(rightArrow);

    // The names must start with Sunday, as `monthGrid` does, or the columns would be labelled
    // wrongly.
    for (std::size_t i = 0; i < weekDayList.size(); ++i) {
        auto label = std::make_shared<kit::Label>(kit::Rect(i * width / 7, 40, width / 7, 30));
        label->setText(weekDayList[i]);
        label->setFont(gfx::Font::systemFont(16));
        label->setTextAlignment(gfx::TextAlignment::Center);
        label->setBackgroundColor(ColorRGBWithString(kHeaderColor));
        label->layer().setBorderWidth(0.5);
        label->layer().setBorderColor(gfx::Color::whiteColor());
        // The first and last columns, Sunday and Saturday, get the yellow text.
        const bool weekend = i == 0 || i == 6;
        label->setTextColor(weekend ? ColorRGBWithString("#f2eb02") : gfx::Color::whiteColor());
        topView->addSubview(label);
    }

    // The grid takes the height left under the header: its six rows of 50 points need a frame 370
    // points high.
    calendarListView = std::make_shared<kit::View>(
        kit::Rect(0, kHeaderHeight, frame.width(), frame.height() - kHeaderHeight));
    calendarListView->setBackgroundColor(ColorRGBWithString("#E5E5E5"));
    addSubview(calendarListView);
    ReloadDataWithDataList(std::nullopt);
}

void CalendarListView::setDataSoure(const std::optional<std::vector<Travels>>& list, Block left, Block right,
                                    DayBlock day) {
    // The blocks are replaced before the reload because the rebuild it posts ends by calling
    // `ClickDayView`.
    ClickLeftButton = std::move(left);
    ClickRightButton = std::move(right);
    ClickDayView = std::move(day);
    ReloadDataWithDataList(list);
}

void CalendarListView::leftArrowTapped() {
    if (ClickLeftButton) ClickLeftButton();
}

void CalendarListView::rightArrowTapped() {
    if (ClickRightButton) ClickRightButton();
}

std::vector<PickerDate> CalendarListView::getCurrentMonthDate() const {
    return monthGrid(pickerDate.year, pickerDate.month);
}

std::uint64_t CalendarListView::getCurrentMonthToDay(std::uint64_t month, std::uint64_t year) {
    return monthLength(month, year);
}

void CalendarListView::removeCells() {
    // Removing changes the list of subviews: go through a copy.
    const auto cells = calendarListView->subviews();
    for (const auto& cell : cells) cell->removeFromSuperview();
}

void CalendarListView::ReloadDataWithDataList(const std::optional<std::vector<Travels>>& list) {
    dataList = list;
    removeCells();
    // No month yet (no departure named one): no title rather than "0年0月".
    titleLabel->setText(pickerDate.year == 0 || pickerDate.month == 0
                            ? std::string()
                            : sys::format("%lu年%lu月", static_cast<unsigned long>(pickerDate.year),
                                          static_cast<unsigned long>(pickerDate.month)));
    // The rebuild reads `dataList` and `pickerDate` when it runs, not as they were when it was
    // posted. The weak reference lets the calendar go away in between.
    sys::RunLoop::main().post([weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->buildCells();
    });
}

void CalendarListView::buildCells() {
    // Two reloads in one turn post two rebuilds; without this second clearing the later one would
    // add another 42 cells on top of the first.
    removeCells();
    // The earlier selection is dropped, so a month without departures leaves `travels` empty and
    // `ClickDayView` uncalled.
    Is_fristDate = false;
    travels.reset();
    grid_ = getCurrentMonthDate();
    const double cellWidth = kit::Screen::bounds().width() / 7;
    double x = 0;
    double y = 0;
    for (std::size_t i = 0; i < grid_.size(); ++i) {
        const PickerDate& date = grid_[i];
        auto cell = std::make_shared<kit::View>(kit::Rect(x, y, cellWidth, kRowHeight));
        cell->setBackgroundColor(gfx::Color::clear());
        cell->layer().setBorderWidth(0.5);
        cell->layer().setBorderColor(gfx::Color::lightGray());
        // Tags run from 1 to 42, one more than the index in `grid_`, which leaves 0 to mean a view
        // that is no day cell.
        cell->setTag(static_cast<long>(i) + 1);
        auto day = cellLabel(kit::Rect(0, 2, cellWidth, 15), 14, gfx::Color::lightGray());
        day->setText(sys::format("%lu", static_cast<unsigned long>(date.day)));
        auto price = cellLabel(kit::Rect(0, 15, cellWidth, 18), 9, gfx::Color::orange());
        auto seats = cellLabel(kit::Rect(0, 33, cellWidth, 15), 9, gfx::Color::gray());
        // The order day, price, seats matters: `cheangeView` tells the labels apart by their
        // position.
        for (const auto& label : {day, price, seats}) cell->addSubview(label);
        // A missing list counts as an empty one, and every cell then shows just its day number.
        for (const Travels& departure : dataList.value_or(std::vector<Travels>{})) {
            if (!departsOn(departure, date)) continue;
            price->setText("￥" + departure.PersonPrice);
            const auto remain = sys::integerValue(departure.RemainCount);
            // A count of 0 shows "实时查询", 5 shows "余位:5" and 12 shows "余位:>9".
            seats->setText(remain == 0 ? "实时查询" : remain < 9 ? "余位:" + departure.RemainCount : "余位:>9");
            // Cells are built in date order, so the first match is the earliest departure. It can
            // fall on one of the preceding month's days at the top of the grid.
            if (!Is_fristDate) {
                paintSelected(*cell);
                Is_fristDate = true;
                travels = departure;
            } else {
                cell->setBackgroundColor(gfx::Color::whiteColor());
                day->setTextColor(gfx::Color::lightGray());
            }
        }
        cell->setUserInteractionEnabled(true);
        // The cell owns the recognizer and the recognizer this action, so holding the cell or the
        // calendar strongly would form a cycle that is never freed.
        cell->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>(
            [weak = kit::weakOf(this), weakCell = std::weak_ptr<kit::View>(cell)] {
                auto self = weak.lock();
                if (auto tapped = weakCell.lock(); self && tapped) self->TapDayView(tapped);
            }));
        calendarListView->addSubview(cell);
        x += cellWidth;
        // After index 6 the next cell starts a new row at x 0 and y 50.
        if ((i + 1) % 7 == 0) {
            y += kRowHeight;
            x = 0;
        }
    }
    // The day drawn selected is the one the screen books and prices, as if tapped.
    if (travels && ClickDayView) ClickDayView(travels);
}

void CalendarListView::cheangeView(kit::View& cell) {
    std::size_t index = 0;
    for (const auto& subview : cell.subviews()) {
        auto label = std::dynamic_pointer_cast<kit::Label>(subview);
        if (!label) continue;
        // Position 0 is the day, 1 the price and later ones the seats. Subviews that are not
        // labels are skipped without being counted.
        label->setTextColor(index == 0 ? gfx::Color::lightGray() : index == 1 ? gfx::Color::orange() : gfx::Color::gray());
        ++index;
    }
}

void CalendarListView::TapDayView(const std::shared_ptr<kit::View>& cell) {
    const auto position = static_cast<std::size_t>(cell->tag() - 1);
    // A tag below 1 or beyond the grid belongs to no date, and the tap is then ignored with the
    // selection unchanged.
    if (cell->tag() < 1 || position >= grid_.size()) return;
    const PickerDate& date = grid_[position];
    // The key is padded to match the text of `TravelLineDate`: 5 March 2024 gives "2024-03-05".
    const std::string key =
        sys::format("%lu-", static_cast<unsigned long>(date.year)) + twoDigits(date.month) + "-" + twoDigits(date.day);
    // Stays empty when no departure has this date; such a day is still painted as selected, and
    // the block receives the empty value.
    std::optional<Travels> found;
    const auto list = dataList.value_or(std::vector<Travels>{});
    for (const Travels& departure : list) {
        if (departure.TravelLineDate == key) {
            found = departure;
            break;
        }
    }
    // Every other day cell is repainted, since the view does not record which one was selected
    // before.
    for (const auto& other : calendarListView->subviews()) {
        const auto index = static_cast<std::size_t>(other->tag() - 1);
        if (other == cell || other->tag() < 1 || index >= grid_.size()) continue;
        const bool departs = std::any_of(list.begin(), list.end(),
                                         [&](const Travels& departure) { return departsOn(departure, grid_[index]); });
        // Days with a departure go back to white and the rest to clear, as `buildCells` draws
        // unselected days.
        other->setBackgroundColor(departs ? gfx::Color::whiteColor() : gfx::Color::clear());
        cheangeView(*other);
    }
    paintSelected(*cell);
    // Set before the block runs, so a host that reads `travels` inside it sees the new choice.
    travels = found;
    if (ClickDayView) ClickDayView(found);
}

}  // namespace ravo
