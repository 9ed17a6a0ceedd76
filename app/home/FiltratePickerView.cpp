/*
 * Shows a two-column picker, month beside day with weekday, and reports the choice to a listener.
 * build() parses the starting date, fills the month list, creates the picker and positions both
 * columns; from then on didSelectRow() reacts to the user. A new month makes getdayWithWeek()
 * rebuild the day list and reload the picker. Row numbers may run past the lists and are folded
 * back by entry(), and "不限" heads both lists as the choice without a limit.
 */
#include "home/FiltratePickerView.h"

#include "home/SelectDateDelegate.h"
#include "kit/Label.h"
#include "kit/PickerView.h"
#include "sys/Calendar.h"
#include "sys/Clock.h"
#include "sys/DateFormatter.h"
#include "sys/Format.h"
#include "sys/NumberScan.h"

namespace ravo {

namespace {

constexpr int kMonthsOffered = 12;

template <class T>
const T& entry(const std::vector<T>& entries, int row) {
    // Row 27 of a 13-entry list shows entry 27 % 13 = 1. The list must not be empty, or this
    // divides by zero.
    return entries[static_cast<std::size_t>(row) % entries.size()];
}

}  // namespace

std::shared_ptr<FiltratePickerView> FiltratePickerView::initWithDateStr(
    const std::optional<std::string>& dateStr, const kit::Rect& rect) {
    auto view = std::make_shared<FiltratePickerView>(rect);
    // build() hands out weak pointers to the view, so it needs the shared owner made just above
    // and cannot run inside the constructor.
    view->build(dateStr, rect);
    return view;
}

void FiltratePickerView::build(const std::optional<std::string>& dateStr, const kit::Rect& rect) {
    // Anything from the first space on is dropped; without one, find() gives npos and substr()
    // keeps the whole text.
    const std::string text = dateStr ? dateStr->substr(0, dateStr->find(' ')) : std::string();
    date = sys::DateFormatter::parse(text, "yyyy年MM月dd日");
    if (!date) {
        date = sys::DateFormatter::parse(text, "yyyy年MM月");
        // Tells reloadSelectPicker() not to jump to a day, since a month-only text names none.
        noDay = true;
    }
    initData();

    datePicker = std::make_shared<kit::PickerView>(kit::Rect(10, 0, rect.width(), rect.height()));
    datePicker->setBackgroundColor(gfx::Color::whiteColor());
    datePicker->setDataSource(std::weak_ptr<kit::PickerViewDataSource>(kit::sharedOf(this)));
    datePicker->setDelegate(std::weak_ptr<kit::PickerViewDelegate>(kit::sharedOf(this)));
    addSubview(datePicker);

    // A month outside the twelve offered counts as no date at all.
    int monthRow = monthRowCount() / 2;
    if (date) {
        const sys::DateComponents shown = sys::Calendar::components(*date);
        const PickerDate& current = yearWithMonthList[1];
        // Entry 1 is the current month. From November 2024, January 2025 is 12 * 1 + (1 - 11) = 2
        // months away, hence the middle row plus 3. This finds the right month only if the middle
        // row folds to entry 0.
        const long distance =
            12 * (long(shown.year) - long(current.year)) + (long(shown.month) - long(current.month));
        if (distance >= 0 && distance < kMonthsOffered) {
            monthRow += 1 + static_cast<int>(distance);
        } else {
            date.reset();
            noDay = true;
        }
    }
    datePicker->selectRow(monthRow, 0, false);

    // While this is set, reloadSelectPicker() can place the day column on the starting date;
    // afterwards each rebuild returns that column to the middle row.
    building_ = true;
    getdayWithWeek(entry(yearWithMonthList, monthRow));
    building_ = false;
    noDay = false;
}

void FiltratePickerView::initData() {
    const sys::DateComponents today = sys::Calendar::components(sys::now());
    yearWithMonthList.clear();
    PickerDate any;
    // "不限" carries the current year and month, so getdayWithWeek() has a real month to count days
    // for.
    any.year = static_cast<std::uint64_t>(today.year);
    any.month = static_cast<std::uint64_t>(today.month);
    any.yearWithMonthString = "不限";
    yearWithMonthList.push_back(any);
    int year = today.year;
    int month = today.month;
    for (int i = 0; i < kMonthsOffered; ++i) {
        PickerDate entry;
        entry.year = static_cast<std::uint64_t>(year);
        entry.month = static_cast<std::uint64_t>(month);
        entry.yearWithMonthString = sys::format("%ld年-%ld月", long(year), long(month));
        yearWithMonthList.push_back(entry);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

std::uint64_t FiltratePickerView::daysInMonth(std::uint64_t year, std::uint64_t month) {
    switch (month) {
        case 2:
            return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        default:
            return 31;
    }
}

std::uint64_t FiltratePickerView::GetWeekdays(std::uint64_t year, std::uint64_t month, std::uint64_t day) {
    // January and February count as months 11 and 12 of the year before, which puts the leap day
    // at the year's end. For 1 March 2024: a = 0, y = 2024, m = 1, and (1 + 2024 + 506 - 20 + 5 +
    // 2) % 7 = 5, a Friday, with Sunday as 0.
    const std::uint64_t a = (14 - month) / 12;
    const std::uint64_t y = year - a;
    const std::uint64_t m = month + 12 * a - 2;
    return (day + y + y / 4 - y / 100 + y / 400 + (31 * m) / 12) % 7;
}

void FiltratePickerView::getdayWithWeek(const PickerDate& month) {
    const bool anyMonth = month.yearWithMonthString == "不限";
    dayWithWeekList.clear();
    PickerDate any;
    any.dayWithWeekString = "不限";
    dayWithWeekList.push_back(any);
    const std::uint64_t days = daysInMonth(month.year, month.month);
    for (std::uint64_t day = 1; day <= days; ++day) {
        PickerDate entry;
        entry.day = day;
        entry.weekIndex = GetWeekdays(month.year, month.month, day);
        entry.dayWithWeekString =
            sys::format("%lu日-%s", static_cast<unsigned long>(day), weekList()[entry.weekIndex].c_str());
        dayWithWeekList.push_back(entry);
    }
    // With a real month the "不限" day gets the year and month too, so choosing it still reports
    // which month is meant.
    if (!anyMonth) {
        for (auto& entry : dayWithWeekList) {
            entry.year = month.year;
            entry.month = month.month;
        }
    }
    datePicker->reloadAllComponents();
    reloadSelectPicker();
}

void FiltratePickerView::reloadSelectPicker() {
    int row = dayRowCount() / 2;
    // Day 6 is 6 rows below the middle, provided the middle row folds to the "不限" entry at index
    // 0.
    if (building_ && date && !noDay) row += sys::Calendar::components(*date).day;
    datePicker->selectRow(row, 1, false);
}

int FiltratePickerView::numberOfComponentsInPickerView(kit::PickerView&) {
    // Until getdayWithWeek() has first run there are no days to show, so the month column stands
    // alone.
    return dayWithWeekList.empty() ? 1 : 2;
}

int FiltratePickerView::numberOfRowsInComponent(kit::PickerView&, int component) {
    return component == 0 ? monthRowCount() : dayRowCount();
}

std::optional<double> FiltratePickerView::widthForComponent(kit::PickerView&, int) {
    return 100;
}

std::optional<double> FiltratePickerView::rowHeightForComponent(kit::PickerView&, int) {
    return 30;
}

std::shared_ptr<kit::View> FiltratePickerView::viewForRow(kit::PickerView&, int row, int component,
                                                          const std::shared_ptr<kit::View>& reusingView) {
    auto label = std::dynamic_pointer_cast<kit::Label>(reusingView);
    if (!label) {
        label = std::make_shared<kit::Label>();
        label->setFont(gfx::Font::boldSystemFont(12));
        label->setTextAlignment(gfx::TextAlignment::Left);
        label->setBackgroundColor(gfx::Color::clear());
        label->setAdjustsFontSizeToFitWidth(true);
        label->setMinimumScaleFactor(0.5);
    }
    const bool months = component == 0;
    if (months ? yearWithMonthList.empty() : dayWithWeekList.empty()) return label;
    label->setText(months ? entry(yearWithMonthList, row).yearWithMonthString
                          : entry(dayWithWeekList, row).dayWithWeekString);
    return label;
}

void FiltratePickerView::didSelectRow(kit::PickerView&, int row, int component) {
    PickerDate chosen;
    if (component == 0) {
        const PickerDate month = entry(yearWithMonthList, row);
        getdayWithWeek(month);
        chosen.year = month.year;
        chosen.month = month.month;
        chosen.yearWithMonthString = month.yearWithMonthString;
    } else {
        if (dayWithWeekList.empty()) return;
        const PickerDate& day = entry(dayWithWeekList, row);
        chosen.day = day.day;
        chosen.year = day.year;
        chosen.month = day.month;
        chosen.weekIndex = day.weekIndex;
        chosen.dayWithWeekString = day.dayWithWeekString;
    }
    // A day picked under "不限" has no month, so the weekday worked out from the current month is
    // dropped.
    if (chosen.year == 0 || chosen.month == 0) {
        chosen.yearWithMonthString = "不限";
        chosen.weekIndex = sys::kUnsignedNotGiven;
    } else if (chosen.yearWithMonthString == "不限") {
        chosen.weekIndex = sys::kUnsignedNotGiven;
    }
    // Stored before the listener is called; lock() gives null once the listener is gone, and the
    // choice is then just kept.
    pickDate = chosen;
    if (auto listener = delegate.lock()) listener->selectDateWithyearWithPickDate(pickDate);
}

}  // namespace ravo
