/*
 * Computes week days and month lengths, and from them fills a fixed grid of dates that starts on a
 * Sunday. `monthGrid` asks `GetWeekday1` how many days of the preceding month come first, and
 * `dateOf` gives each date its own week day. Nothing is stored between calls.
 */
#include "parts/CalendarDates.h"

namespace ravo {

namespace {

// Division rounding towards minus infinity.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t quotient = a / b;
    // C++ division truncates towards zero, so a negative inexact result needs one less: -1 / 12
    // gives 0, corrected to -1.
    return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

bool isLeapYear(std::int64_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

PickerDate dateOf(std::uint64_t year, std::uint64_t month, std::uint64_t day) {
    PickerDate date;
    date.year = year;
    date.month = month;
    date.day = day;
    date.weekIndex = GetWeekday1(year, month, day);
    return date;
}

}  // namespace

std::uint64_t GetWeekday1(std::uint64_t year, std::uint64_t month, std::uint64_t day) {
    const auto y0 = static_cast<std::int64_t>(year);
    const auto m0 = static_cast<std::int64_t>(month);
    // January and February count as months 11 and 12 of the year before, which puts the leap day
    // at the end of the counted year. For 1 March 2024, a is 0, y 2024 and m 1; the sum 1 + 2024 +
    // 506 - 20 + 5 + 2 is 2518, and its remainder by 7 is 5, a Friday.
    const std::int64_t a = floorDiv(14 - m0, 12);
    const std::int64_t y = y0 - a;
    const std::int64_t m = m0 + 12 * a - 2;
    const std::int64_t sum = static_cast<std::int64_t>(day) + y + floorDiv(y, 4) - floorDiv(y, 100) +
                             floorDiv(y, 400) + floorDiv(31 * m, 12);
    // The second remainder brings a negative sum into 0 to 6.
    return static_cast<std::uint64_t>(((sum % 7) + 7) % 7);
}

std::uint64_t monthLength(std::uint64_t month, std::uint64_t year) {
    switch (month) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            return 31;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        default:
            return isLeapYear(static_cast<std::int64_t>(year)) ? 29 : 28;
    }
}

std::vector<PickerDate> monthGrid(std::uint64_t year, std::uint64_t month) {
    std::vector<PickerDate> dates;
    if (month == 0) return dates;
    dates.reserve(kGridCells);
    const std::uint64_t leading = GetWeekday1(year, month, 1);
    const std::uint64_t previousMonth = month == 1 ? 12 : month - 1;
    const std::uint64_t previousYear = month == 1 ? year - 1 : year;
    const std::uint64_t previousLength = monthLength(previousMonth, previousYear);
    // With no leading days the loop starts past its end and adds nothing. March 2024 has 5 leading
    // days, so it takes 25 to 29 February.
    for (std::uint64_t day = previousLength - leading + 1; day <= previousLength; ++day)
        dates.push_back(dateOf(previousYear, previousMonth, day));
    const std::uint64_t length = monthLength(month, year);
    for (std::uint64_t day = 1; day <= length; ++day) dates.push_back(dateOf(year, month, day));
    const std::uint64_t nextMonth = month == 12 ? 1 : month + 1;
    const std::uint64_t nextYear = month == 12 ? year + 1 : year;
    // Fills whatever is left: March 2024 has used 5 + 31 cells, so 6 days of April follow. At most
    // 6 + 31 cells are used before this, so the grid never overflows.
    for (std::uint64_t day = 1; dates.size() < kGridCells; ++day) dates.push_back(dateOf(nextYear, nextMonth, day));
    return dates;
}

}  // namespace ravo
