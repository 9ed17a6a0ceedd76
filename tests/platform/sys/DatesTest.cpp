/*
 * Checks how moments turn into text and back, and how calendar arithmetic treats month ends and
 * impossible dates. Moments are built from wall-clock fields in the device's current time zone.
 * Zone and locale sit in shared device facts, so it matters whether a moment is built before or
 * after they change.
 */
#include "support/PlatformTest.h"
#include "sys/Calendar.h"
#include "sys/DateFormatter.h"
#include "sys/Device.h"

namespace {

using ravo::test::PlatformTest;
using sys::Calendar;
using sys::DateFormatter;

class DatesTest : public PlatformTest {
protected:
    // A moment in the test's time zone (Asia/Shanghai).
    static double at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        // The fields must name a real date: an impossible one gives an empty optional, which must
        // not be dereferenced.
        return *Calendar::date({year, month, day, hour, minute, second});
    }
    static void useLocale(const std::string& id) {
        // Starts from the current facts, so the time zone stays as it was.
        sys::DeviceFacts facts = sys::Device::facts();
        facts.localeIdentifier = id;
        sys::Device::setFacts(facts);
    }
};

TEST_F(DatesTest, PatternsFollowIcuSemantics) {
    struct Case {
        double time;
        std::string pattern;
        std::string text;
    };
    // The letter count is a minimum width, so second 9 prints as 009 for sss and 0009 for ssss.
    // With hh, hour 15 prints as 03 and half past midnight as 12:30.
    const Case cases[] = {
        {at(2015, 7, 3, 15, 5, 9), "yyyy-MM-dd hh-mm-ss", "2015-07-03 03-05-09"},
        {at(2015, 7, 3, 15, 5, 9), "yyyyMMddhhmmsss", "201507030305009"},
        {at(2015, 7, 3, 15, 5, 9), "yyyyMMddhhmmssss", "2015070303050009"},
        {at(2015, 7, 3, 0, 30, 0), "hh:mm", "12:30"},
        {at(2015, 7, 3, 15, 5, 9), "YYYY-MM-dd HH:mm:ss", "2015-07-03 15:05:09"},
        {at(2015, 7, 3), "yyyy年MM月dd日", "2015年07月03日"},
        {at(2015, 7, 3), "yyyy年MM月", "2015年07月"},
        {at(2015, 7, 3), "yyyy-MM", "2015-07"},
        // The week-based year: 31 December 2015 lies in the first week of 2016.
        {at(2015, 12, 31, 8), "YYYY-MM-dd HH:mm:ss", "2016-12-31 08:00:00"},
        {at(2015, 12, 31, 8), "yyyy-MM-dd", "2015-12-31"},
        {at(2016, 1, 1), "YYYY", "2016"},
        // Weeks start on Monday here: 28 December 2020 shares its week with 1 January 2021.
        {at(2020, 12, 28), "YYYY", "2021"},
        {at(2020, 12, 27), "YYYY", "2020"},
    };
    for (const auto& c : cases) EXPECT_EQ(DateFormatter::format(c.time, c.pattern), c.text) << c.pattern;
}

TEST_F(DatesTest, WeekYearDependsOnTheLocalesWeek) {
    // 3 January 2021 is a Sunday: first day of week 2 of 2021 where weeks start on Sunday.
    useLocale("en_US");
    EXPECT_EQ(DateFormatter::format(at(2021, 1, 3), "YYYY"), "2021");
    // 27 December 2020 is a Sunday and opens the week holding 1 January 2021, hence 2021 here but
    // 2020 with Monday weeks.
    EXPECT_EQ(DateFormatter::format(at(2020, 12, 27), "YYYY"), "2021");
}

TEST_F(DatesTest, TimeZoneIsTheDevices) {
    // Built before the zone changes: 08:00 in Shanghai is 00:00 UTC. Built afterwards, it would
    // print hour 08.
    double moment = at(2015, 7, 3, 8);
    sys::DeviceFacts facts = sys::Device::facts();
    facts.timeZone = "UTC";
    sys::Device::setFacts(facts);
    EXPECT_EQ(DateFormatter::format(moment, "yyyy-MM-dd HH"), "2015-07-03 00");
    EXPECT_EQ(DateFormatter::format(0, "yyyy-MM-dd HH:mm:ss"), "1970-01-01 00:00:00");
}

TEST_F(DatesTest, ParsingGivesTheStartOfTheDayOrNone) {
    struct Case {
        std::string text;
        std::string pattern;
        std::optional<double> time;
    };
    // A pattern without a day gives day 1. Single digits satisfy MM and dd, but the whole text
    // must match: a missing suffix, another separator, a leading space or trailing words give
    // none, and 30 February does not roll into March.
    const Case cases[] = {
        {"2015-07-03", "yyyy-MM-dd", at(2015, 7, 3)},
        {"2016-02-29", "yyyy-MM-dd", at(2016, 2, 29)},
        {"2015年7月3日", "yyyy年MM月dd日", at(2015, 7, 3)},
        {"2015年07月03日", "yyyy年MM月dd日", at(2015, 7, 3)},
        {"2015年12月", "yyyy年MM月", at(2015, 12, 1)},
        {"2015年7月", "yyyy年MM月", at(2015, 7, 1)},
        {"2015年7月", "yyyy年MM月dd日", std::nullopt},
        {"不限", "yyyy年MM月dd日", std::nullopt},
        {"", "yyyy-MM-dd", std::nullopt},
        {"2015-02-30", "yyyy-MM-dd", std::nullopt},
        {"2015-13-01", "yyyy-MM-dd", std::nullopt},
        {"2015/07/03", "yyyy-MM-dd", std::nullopt},
        {"2015-07-03 extra", "yyyy-MM-dd", std::nullopt},
        {" 2015-07-03", "yyyy-MM-dd", std::nullopt},
        {"2015年7月3", "yyyy年MM月dd日", std::nullopt},
        {"2015 7 3", "yyyy年MM月dd日", std::nullopt},
        {"2015-7-3", "yyyy-MM-dd", at(2015, 7, 3)},
        {"\xff\xfe", "yyyy-MM-dd", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DateFormatter::parse(c.text, c.pattern), c.time) << c.text;
}

TEST_F(DatesTest, ComponentsMonthsAndWeekDays) {
    sys::DateComponents c = Calendar::components(at(2015, 6, 18, 13, 4, 5));
    // Weekdays count from Sunday as 1, so Thursday is 5 and Monday 2.
    EXPECT_EQ(std::tie(c.year, c.month, c.day, c.hour, c.minute, c.second, c.weekday),
              std::make_tuple(2015, 6, 18, 13, 4, 5, 5));  // a Thursday
    EXPECT_EQ(Calendar::weekday(at(2016, 2, 29)), 2);      // a Monday
    EXPECT_EQ(Calendar::startOfDay(at(2015, 6, 18, 13, 4, 5)), at(2015, 6, 18));
    EXPECT_EQ(Calendar::addingMonths(at(2015, 11, 15), 2), at(2016, 1, 15));
    // A day the target month lacks is cut to its last one: 31 January plus one month is 29
    // February in leap year 2016.
    EXPECT_EQ(Calendar::addingMonths(at(2016, 1, 31), 1), at(2016, 2, 29));
    EXPECT_EQ(Calendar::addingMonths(at(2016, 3, 31), -1), at(2016, 2, 29));
    EXPECT_FALSE(Calendar::date({2015, 2, 30}));
    EXPECT_FALSE(Calendar::date({2015, 0, 1}));
}

}  // namespace
