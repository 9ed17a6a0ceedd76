/*
 * Converts between moments, calendar days and their texts, and checks the payment host's time
 * stamps. Day arithmetic goes through a count of days, so neither time zones nor daylight saving
 * can shift a result. Text is checked for its shape first and for being a real date second;
 * isPayTimestampNear() relies on isPayTimestamp() in the same way before it reads any digits.
 */
#include "devserver/core/Dates.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "devserver/core/Text.h"

namespace devserver {

namespace {

std::chrono::sys_days toDays(const Date& date) {
    return std::chrono::year{date.year} / std::chrono::month{static_cast<unsigned>(date.month)} /
           std::chrono::day{static_cast<unsigned>(date.day)};
}

Date fromDays(std::chrono::sys_days days) {
    const std::chrono::year_month_day ymd{days};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

}  // namespace

Date Date::fromTime(std::time_t time) {
    // localtime_r fills the caller's own struct, where localtime would share one between threads.
    std::tm local{};
    localtime_r(&time, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<Date> Date::parse(std::string_view text) {
    const auto parts = split(text, '-');
    // The length limits keep the numbers small enough for the casts below. "2015-6-8" passes,
    // "15-06-18" does not.
    if (parts.size() != 3 || parts[0].size() != 4 || parts[1].empty() || parts[1].size() > 2 ||
        parts[2].empty() || parts[2].size() > 2) {
        return std::nullopt;
    }
    const auto year = parseInteger(parts[0]);
    const auto month = parseInteger(parts[1]);
    const auto day = parseInteger(parts[2]);
    if (!year || !month || !day) return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{static_cast<int>(*year)},
                                          std::chrono::month{static_cast<unsigned>(*month)},
                                          std::chrono::day{static_cast<unsigned>(*day)}};
    // ok() knows month lengths and leap years: 2016-02-29 passes, 2015-02-29 does not.
    if (!ymd.ok()) return std::nullopt;
    return Date{static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day)};
}

Date Date::plusDays(int days) const {
    return fromDays(toDays(*this) + std::chrono::days{days});
}

int Date::daysSince(const Date& other) const {
    // Negative when `other` is the later day; from 2015-02-27 to 2015-03-01 it is 2.
    return static_cast<int>((toDays(*this) - toDays(other)).count());
}

std::string Date::text() const {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
    return buffer;
}

std::string Date::monthText() const {
    return text().substr(0, 7);
}

std::string dateTimeText(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return buffer;
}

bool isPayTimestamp(std::string_view text) {
    // This has to come first: field() subtracts '0' without looking, and the positions below need
    // all 15 characters.
    if (text.size() != 15 || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    auto field = [&](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    const auto day = Date::parse(std::string(text.substr(0, 4)) + "-" + std::string(text.substr(4, 2)) + "-" +
                                 std::string(text.substr(6, 2)));
    // "201506180905007" reads as 2015-06-18, hour 09, minute 05, second 007.
    const int hour = field(8, 2), minute = field(10, 2), second = field(12, 3);
    return day && hour >= 1 && hour <= 12 && minute <= 59 && second <= 59;
}

bool isPayTimestampNear(std::string_view text, std::time_t now, int slackSeconds) {
    if (!isPayTimestamp(text)) return false;
    auto field = [&](std::size_t at, std::size_t length) { return std::stoi(std::string(text.substr(at, length))); };
    constexpr std::time_t kChinaOffset = 8 * 3600;
    // The remainder turns 12 into 0, so "12" is tried as 0 and 12, and "03" as 3 and 15.
    for (const int hour : {field(8, 2) % 12, field(8, 2) % 12 + 12}) {
        std::tm wall{};
        wall.tm_year = field(0, 4) - 1900;
        wall.tm_mon = field(4, 2) - 1;
        wall.tm_mday = field(6, 2);
        wall.tm_hour = hour;
        wall.tm_min = field(10, 2);
        wall.tm_sec = field(12, 3);
        // mktime may rewrite its argument, so it gets a copy and timegm still finds the wall time
        // as read. With -1 mktime works out itself whether daylight saving applies.
        std::tm local = wall;
        local.tm_isdst = -1;
        // timegm takes the wall time as UTC; 09:05 in China is 01:05 UTC, hence eight hours less.
        for (const std::time_t moment : {std::mktime(&local), timegm(&wall) - kChinaOffset}) {
            // mktime reports failure as -1, which must not be compared as a moment. A distance of
            // exactly `slackSeconds` still counts.
            if (moment != -1 && std::llabs(static_cast<long long>(moment - now)) <= slackSeconds) return true;
        }
    }
    return false;
}

}  // namespace devserver
