#pragma once

#include <cstdint>
#include <string>

namespace ravo {

// One day cell of the price calendar, or one row of the filter sheet's date wheels.
// Not read from a reply: the calendar and the sheet fill every field.
struct PickerDate {
    std::uint64_t year = 0;
    std::uint64_t month = 0;  // 1 to 12
    std::string yearWithMonthString;
    std::uint64_t day = 0;        // 1 to 31; 0 in the filter sheet's "不限" row
    std::uint64_t weekIndex = 0;  // 0 for Sunday to 6 for Saturday
    std::string dayWithWeekString;
};

}  // namespace ravo
