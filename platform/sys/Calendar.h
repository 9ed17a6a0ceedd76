#pragma once

#include <optional>

namespace sys {

// Calendar fields of a moment. `weekday` runs from 1 (Sunday) to 7 (Saturday).
struct DateComponents {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;
};

// The Gregorian calendar in the device's locale and time zone (Device::facts()). Moments are
// seconds since 1970-01-01 00:00:00 UTC, as sys::now() gives them.
class Calendar {
public:
    static DateComponents components(double time);

    // The moment of year, month, day, hour, minute and second (weekday is ignored); none for
    // a field out of range, such as 30 February.
    static std::optional<double> date(const DateComponents& components);

    // The same day and time `months` months later (earlier when negative); a day past the end
    // of the target month becomes its last day (31 January + 1 month = 28 or 29 February).
    static double addingMonths(double time, int months);

    static double startOfDay(double time);
    static int weekday(double time);
};

}  // namespace sys
