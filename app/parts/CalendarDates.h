#pragma once

#include <cstdint>
#include <vector>

#include "model/PickerDate.h"

namespace ravo {

// The Gregorian arithmetic of the month price calendar.

// Week day of a date, 0 Sunday to 6 Saturday (signed arithmetic, so every year and month
// gives a day of the week).
std::uint64_t GetWeekday1(std::uint64_t year, std::uint64_t month, std::uint64_t day);

// Days of a month: 31, 30, or for any other month 29 in a Gregorian leap year and 28 otherwise.
std::uint64_t monthLength(std::uint64_t month, std::uint64_t year);

// The 42 dates of the grid of a month, each with its week day: the closing days of the preceding
// month (none when day 1 is a Sunday), the month's days, then the next month's first days. Month
// 0 has no grid.
std::vector<PickerDate> monthGrid(std::uint64_t year, std::uint64_t month);

inline constexpr std::size_t kGridCells = 42;

}  // namespace ravo
