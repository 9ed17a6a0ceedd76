/*
 * Converts between seconds since 1970 and calendar fields through ICU, which counts in
 * milliseconds. Each call builds its own calendar with the time zone and locale asked for at that
 * moment, so calls share no calendar state.
 */
#include "sys/Calendar.h"

#include <unicode/gregocal.h>

#include <memory>

#include "sys/IcuSupport.h"

namespace sys {

namespace {

constexpr double kMillis = 1000.0;

std::unique_ptr<icu::GregorianCalendar> makeCalendar(double time) {
    UErrorCode status = U_ZERO_ERROR;
    // The ICU constructor takes ownership of the zone, hence release().
    auto calendar = std::make_unique<icu::GregorianCalendar>(icu_support::deviceTimeZone().release(),
                                                             icu_support::deviceLocale(), status);
    calendar->setTime(time * kMillis, status);
    return calendar;
}

}  // namespace

DateComponents Calendar::components(double time) {
    auto calendar = makeCalendar(time);
    UErrorCode status = U_ZERO_ERROR;
    DateComponents c;
    // The extended year runs on without eras, so 1 BC is year 0.
    c.year = calendar->get(UCAL_EXTENDED_YEAR, status);
    // ICU counts months from 0, so January comes out as 1 here, and date() subtracts the 1 again.
    c.month = calendar->get(UCAL_MONTH, status) + 1;
    c.day = calendar->get(UCAL_DATE, status);
    c.hour = calendar->get(UCAL_HOUR_OF_DAY, status);
    c.minute = calendar->get(UCAL_MINUTE, status);
    c.second = calendar->get(UCAL_SECOND, status);
    c.weekday = calendar->get(UCAL_DAY_OF_WEEK, status);
    return c;
}

std::optional<double> Calendar::date(const DateComponents& c) {
    auto calendar = makeCalendar(0);
    calendar->setLenient(false);
    // Drops the fields left from time 0, including the milliseconds, so that only those set below
    // count.
    calendar->clear();
    calendar->set(UCAL_EXTENDED_YEAR, c.year);
    calendar->set(UCAL_MONTH, c.month - 1);
    calendar->set(UCAL_DATE, c.day);
    calendar->set(UCAL_HOUR_OF_DAY, c.hour);
    calendar->set(UCAL_MINUTE, c.minute);
    calendar->set(UCAL_SECOND, c.second);
    UErrorCode status = U_ZERO_ERROR;
    // set() merely stores the fields; with lenient off, an impossible one is reported here as a
    // failure.
    UDate millis = calendar->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return millis / kMillis;
}

double Calendar::addingMonths(double time, int months) {
    auto calendar = makeCalendar(time);
    UErrorCode status = U_ZERO_ERROR;
    calendar->add(UCAL_MONTH, months, status);
    UDate millis = calendar->getTime(status);
    return U_FAILURE(status) ? time : millis / kMillis;
}

// Resets the wall-clock fields instead of rounding to 86400 seconds, since local midnight depends
// on the zone and a day with a clock change is not 24 hours long. If ICU fails, the time comes
// back unchanged.
double Calendar::startOfDay(double time) {
    auto calendar = makeCalendar(time);
    calendar->set(UCAL_HOUR_OF_DAY, 0);
    calendar->set(UCAL_MINUTE, 0);
    calendar->set(UCAL_SECOND, 0);
    calendar->set(UCAL_MILLISECOND, 0);
    UErrorCode status = U_ZERO_ERROR;
    UDate millis = calendar->getTime(status);
    return U_FAILURE(status) ? time : millis / kMillis;
}

int Calendar::weekday(double time) {
    return components(time).weekday;
}

}  // namespace sys
