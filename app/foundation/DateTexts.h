#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Date texts in fixed patterns. Each call makes its own formatter, so texts follow the device's
// locale and time zone (sys::Device). Dates are seconds since 1970-01-01 00:00:00 UTC; "now" is
// sys::now().
namespace ravo {

// Now as "yyyy-MM-dd hh-mm-ss" (12-hour clock without a day-half marker).
std::string dateToNSString();
// Now as "yyyyMMddhhmmsss": fifteen characters, the seconds padded to three digits.
std::string dateFormatToNSStringCategory();
// Now as "yyyyMMddhhmmssss": sixteen characters, the seconds padded to four digits.
std::string dateFormatToNSString();
// Today as "yyyy-MM-dd".
std::string dateToNOW();

// The start of the day a "yyyy-MM-dd" text names; none when the text does not match.
std::optional<double> stringToDate(const std::string& text);

// 1 when the day `anotherDay` ("yyyy-MM-dd") names is later than the day of `oneDay`, -1 when
// earlier, 0 when it is the same day or cannot be read.
std::int32_t compareOneDay(double oneDay, const std::string& anotherDay);

// "2015年03月01日 周日" for "2015-03-01": the year, month and day texts as they stand, then the
// Gregorian week day. A text without three "-"-separated parts gives an empty text.
std::string getWeekdate(const std::string& text);

// The Gregorian week day of a date, 0 (Sunday) to 6 (Saturday).
int GetWeekday(int year, int month, int day);

}  // namespace ravo
