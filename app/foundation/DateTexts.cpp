#include "foundation/DateTexts.h"

#include <array>
#include <vector>

#include "sys/Clock.h"
#include "sys/DateFormatter.h"
#include "sys/NumberScan.h"
#include "sys/Text.h"

namespace ravo {

namespace {

constexpr const char* kDayPattern = "yyyy-MM-dd";

std::string nowAs(const std::string& pattern) {
    return sys::DateFormatter::format(sys::now(), pattern);
}

}  // namespace

std::string dateToNSString() {
    return nowAs("yyyy-MM-dd hh-mm-ss");
}

std::string dateFormatToNSStringCategory() {
    return nowAs("yyyyMMddhhmmsss");
}

std::string dateFormatToNSString() {
    return nowAs("yyyyMMddhhmmssss");
}

std::string dateToNOW() {
    return nowAs(kDayPattern);
}

std::optional<double> stringToDate(const std::string& text) {
    return sys::DateFormatter::parse(text, kDayPattern);
}

std::int32_t compareOneDay(double oneDay, const std::string& anotherDay) {
    sys::DateFormatter formatter(kDayPattern);
    // Writing the moment as a day text and reading it back drops the time of day, so both sides
    // are compared as starts of days.
    const std::optional<double> first = formatter.date(formatter.string(oneDay));
    const std::optional<double> second = formatter.date(anotherDay);
    if (!first || !second) return 0;
    if (*second > *first) return 1;
    if (*second < *first) return -1;
    return 0;
}

int GetWeekday(int year, int month, int day) {
    // Wide arithmetic: any int input stays defined; the result is folded into 0..6.
    const std::int64_t a = (14 - static_cast<std::int64_t>(month)) / 12;
    const std::int64_t y = year - a;
    // January and February count as months 11 and 12 of the year before, which puts the leap day
    // last. For 2015-03-01, a is 0 and m is 1, and the sum is 1 + 2015 + 503 - 20 + 5 + 2 = 2506,
    // a multiple of 7, so Sunday.
    const std::int64_t m = month + 12 * a - 2;
    const std::int64_t sum = day + y + y / 4 - y / 100 + y / 400 + (31 * m) / 12;
    return static_cast<int>((sum % 7 + 7) % 7);
}

std::string getWeekdate(const std::string& text) {
    static const std::array<const char*, 7> kNames = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
    const std::vector<std::string> parts = sys::componentsSeparatedBy(text, "-");
    if (parts.size() < 3) return {};
    const int weekday = GetWeekday(sys::intValue(parts[0]), sys::intValue(parts[1]), sys::intValue(parts[2]));
    return parts[0] + "年" + parts[1] + "月" + parts[2] + "日 " + kNames[weekday];
}

}  // namespace ravo
