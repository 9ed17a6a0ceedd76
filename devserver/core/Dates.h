#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <ctime>
#include <string_view>

namespace devserver {

// A calendar day in the server's local time.
struct Date {
    int year = 1970;
    int month = 1;
    int day = 1;

    static Date fromTime(std::time_t time);
    // "yyyy-MM-dd" with one- or two-digit month and day; none otherwise.
    static std::optional<Date> parse(std::string_view text);
    Date plusDays(int days) const;
    // Days from `other` to this date.
    int daysSince(const Date& other) const;
    std::string text() const;       // "2015-06-18"
    std::string monthText() const;  // "2015-06"
    bool operator==(const Date&) const = default;
    auto operator<=>(const Date&) const = default;
};

// Whether `text` is a time stamp as the payment host reads its own token: "yyyyMMddhhmmsss", a real
// date, the hour on the 12-hour clock ("01" to "12", no day-half mark), minutes, and the seconds in
// three digits ("000" to "059").
bool isPayTimestamp(std::string_view text);
// Whether a pay time stamp names a moment within `slackSeconds` of `now`: its wall time read as this
// machine's or as the agency's (China, UTC+8), its hour as either half of the day.
bool isPayTimestampNear(std::string_view text, std::time_t now, int slackSeconds = 300);

// "yyyy-MM-dd HH:mm:ss" of a moment in local time.
std::string dateTimeText(std::time_t time);

}  // namespace devserver
