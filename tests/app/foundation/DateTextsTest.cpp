/*
 * Pins how moments become texts and texts become days. Tests that need the present set the
 * fixture's clock and compare exact texts; the others pass their own dates. Expected texts and day
 * starts hold for the fixture's time zone, eight hours ahead of UTC, so k20150301Start is 16:00
 * UTC on 28 February.
 */
#include <gtest/gtest.h>

#include "foundation/DateTexts.h"
#include "foundation/StringExpand.h"
#include "foundation/Tool.h"
#include "support/PlatformTest.h"

namespace {

// Moments in the fixture's time zone (Asia/Shanghai).
constexpr double k20150301At150509 = 1425193509;
constexpr double k20150301Start = 1425139200;
constexpr double k20141231Noon = 1419998400;
constexpr double kDay = 86400;

class DateTextsTest : public ravo::test::PlatformTest {};

TEST_F(DateTextsTest, CurrentMomentInEachPattern) {
    clock().set(k20150301At150509);
    EXPECT_EQ(ravo::dateToNSString(), "2015-03-01 03-05-09");
    // Both digit-only forms use the 12-hour clock, so 15 prints as 03, and pad the seconds: 9
    // becomes 009 here and 0009 in the next line.
    EXPECT_EQ(ravo::dateFormatToNSStringCategory(), "201503010305009");
    EXPECT_EQ(ravo::dateFormatToNSString(), "2015030103050009");
    EXPECT_EQ(ravo::dateToNOW(), "2015-03-01");
    EXPECT_EQ(ravo::Tool::getCuttentDate(), "2015-03-01");
    EXPECT_EQ(ravo::getCurrentDateTime(), "2015-03-01 15:05:09");
}

TEST_F(DateTextsTest, CurrentDateTimeUsesTheWeekBasedYear) {
    clock().set(k20141231Noon);
    // 31 December 2014 lies in the same week as 1 January 2015, so its week-based year is 2015,
    // while dateToNOW prints the calendar year 2014.
    EXPECT_EQ(ravo::getCurrentDateTime(), "2015-12-31 12:00:00");
    EXPECT_EQ(ravo::dateToNOW(), "2014-12-31");
}

TEST_F(DateTextsTest, StringToDateGivesTheStartOfTheDay) {
    EXPECT_EQ(ravo::stringToDate("2015-03-01"), k20150301Start);
    // A day that does not exist is refused, not rolled over into March.
    EXPECT_EQ(ravo::stringToDate("2015-02-30"), std::nullopt);
    EXPECT_EQ(ravo::stringToDate("2015/03/01"), std::nullopt);
    EXPECT_EQ(ravo::stringToDate(""), std::nullopt);
}

TEST_F(DateTextsTest, CompareOneDayLooksAtDaysOnly) {
    // The sign tells where the text's day lies from the moment: 1 for later, -1 for earlier. A
    // text that is no date gives 0, the same as an equal day.
    const struct {
        const char* text;
        int result;
    } cases[] = {
        {"2015-03-01", 0}, {"2015-03-02", 1}, {"2015-02-28", -1}, {"2016-01-01", 1}, {"", 0}, {"tomorrow", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ravo::compareOneDay(k20150301At150509, c.text), c.result) << c.text;
        // Late in the evening it is still the same day.
        EXPECT_EQ(ravo::compareOneDay(k20150301Start + kDay - 1, c.text), c.result) << c.text;
    }
}

TEST_F(DateTextsTest, WeekdateNamesTheGregorianWeekDay) {
    // The digits are copied as written, so 2015-3-2 gets no leading zeros. 2000 is a leap year and
    // 2100 is not, which tests the century rules; a text without a day gives an empty result.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"2015-03-01", "2015年03月01日 周日"},
        {"2015-3-2", "2015年3月2日 周一"},
        {"2016-02-29", "2016年02月29日 周一"},
        {"2000-02-29", "2000年02月29日 周二"},
        {"2100-03-01", "2100年03月01日 周一"},
        {"2015-12-26", "2015年12月26日 周六"},
        {"2015-03", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ravo::getWeekdate(c.text), c.expected) << c.text;
}

TEST_F(DateTextsTest, WeekdayStaysInRangeForAnyNumbers) {
    // 1 January 2015 was a Thursday, which counts as 4. The loop then feeds extremes that are no
    // dates and could overflow plain int arithmetic.
    EXPECT_EQ(ravo::GetWeekday(2015, 1, 1), 4);
    for (int value : {INT32_MIN, -1, 0, 13, INT32_MAX}) {
        const int weekday = ravo::GetWeekday(value, value, value);
        EXPECT_GE(weekday, 0);
        EXPECT_LE(weekday, 6);
    }
}

}  // namespace
