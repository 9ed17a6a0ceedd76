/*
 * Checks the text helpers, mostly through tables of inputs and expected results, with the input
 * printed on a failure so that the row can be found. Strings are UTF-8, but the helpers measure in
 * different units: bytes for prefixes, UTF-16 units for lengths, code points for character
 * classes. Many rows pin down what happens on empty, malformed or overflowing input.
 */
#include <cmath>
#include <limits>

#include "support/PlatformTest.h"
#include "sys/Format.h"
#include "sys/NumberScan.h"
#include "sys/Pinyin.h"
#include "sys/Regex.h"
#include "sys/Text.h"

namespace {

using Strings = std::vector<std::string>;

TEST(RegexTest, MatchesTheWholeTextWithIcuClasses) {
    struct Case {
        std::string text;
        std::string pattern;
        bool matches;
    };
    // The hyphen after 龥 follows a finished range and so stands for itself, and the newline is a
    // real member of the class. A space is not, which is why "上海 abc" fails, and the + makes empty
    // text fail.
    const std::string legalStr = "^[一-龥-a-zA-Z0-9\n]+$";
    // \d accepts the decimal digits of any script while [0-9] accepts ASCII only, so full-width
    // digits pass in the phone rows and fail in "A１234567".
    const Case cases[] = {
        {"13812345678", "\\d{11}$", true},
        {"１３８１２３４５６７８", "\\d{11}$", true},  // full-width digits
        {"1381234567", "\\d{11}$", false},
        {"+8613812345678", "\\d{11}$", false},
        {"138123456789", "\\d{11}", false},  // whole text, not a part of it
        {"A1234567", "^[A-Za-z]{1,2}[0-9]{7,8}$", true},
        {"A１234567", "^[A-Za-z]{1,2}[0-9]{7,8}$", false},
        {"上海-abc\n12", legalStr, true},
        {"上海 abc", legalStr, false},
        {"", legalStr, false},
        {"abc", "([", false},  // an invalid pattern matches nothing
    };
    for (const auto& c : cases) EXPECT_EQ(sys::Regex::matches(c.text, c.pattern), c.matches) << c.text;
}

TEST(NumberScanTest, LeadingIntegersAndDecimals) {
    struct Case {
        std::string text;
        std::int64_t integer;
        std::int32_t int32;
        double decimal;
    };
    // Scanning skips leading white space, takes a sign and stops at the first character that does
    // not fit; with no digits the result is 0. So "12.5e2x" is 12 as an integer but 1250 as a
    // decimal. Integers clamp to their own type: 3000000000 fits 64 bits but becomes 2147483647 in
    // 32.
    const Case cases[] = {
        {"12", 12, 12, 12},
        {"12.7", 12, 12, 12.7},
        {"03", 3, 3, 3},
        {"  \n\t-42abc", -42, -42, -42},
        {"+7", 7, 7, 7},
        {"12abc", 12, 12, 12},
        {"abc", 0, 0, 0},
        {"", 0, 0, 0},
        {"- 5", 0, 0, 0},
        {"\u30001", 1, 1, 1},  // ideographic space
        {"12.5e2x", 12, 12, 1250},
        {".5", 0, 0, 0.5},
        {"1e", 1, 1, 1},
        {"0x1A", 0, 0, 0},
        {"3000000000", 3000000000LL, std::numeric_limits<std::int32_t>::max(), 3e9},
        {"-3000000000", -3000000000LL, std::numeric_limits<std::int32_t>::min(), -3e9},
        {"99999999999999999999", std::numeric_limits<std::int64_t>::max(),
         std::numeric_limits<std::int32_t>::max(), 1e20},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min(),
         std::numeric_limits<std::int32_t>::min(), -9223372036854775808.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sys::integerValue(c.text), c.integer) << c.text;
        EXPECT_EQ(sys::intValue(c.text), c.int32) << c.text;
        EXPECT_DOUBLE_EQ(sys::doubleValue(c.text), c.decimal) << c.text;
    }
    EXPECT_EQ(sys::floatValue("0.1"), 0.1f);
    EXPECT_NE(static_cast<double>(sys::floatValue("0.1")), 0.1);  // single precision is kept
    // Decimals do not clamp as integers do: too large becomes infinity, too small becomes zero.
    EXPECT_TRUE(std::isinf(sys::doubleValue("1e400")));
    EXPECT_EQ(sys::doubleValue("1e-400"), 0.0);
}

TEST(NumberScanTest, PureNumbersAllowOnlySurroundingWhiteSpace) {
    struct Case {
        std::string text;
        bool pureInt;
        bool pureFloat;
    };
    // Only the form is judged, not the range, so twenty nines are a pure integer though they
    // exceed 64 bits. The whole text must be used up: "1e" fails here, although doubleValue reads
    // it as 1.
    const Case cases[] = {
        {"12", true, true},    {" 12 \n", true, true},
        {"-12", true, true},   {"12.5", false, true},
        {"12.", false, true},  {".5", false, true},
        {"1e5", false, true},  {"1e", false, false},
        {"12a", false, false}, {"", false, false},
        {"  ", false, false},  {"1 2", false, false},
        {"+", false, false},   {"99999999999999999999", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sys::isPureInt(c.text), c.pureInt) << c.text;
        EXPECT_EQ(sys::isPureFloat(c.text), c.pureFloat) << c.text;
    }
}

TEST(NumberScanTest, HexScanTakesTheLongestRunAndSaturates) {
    struct Case {
        std::string text;
        std::optional<std::uint64_t> value;
    };
    // None is returned only when not one digit can be read. "0x" and "0xg" still give 0, because
    // their leading 0 is itself a digit. A minus sign wraps the value around, so "-1" gives the
    // same result as an overflow.
    const Case cases[] = {
        {"0x3ba5cc", 0x3ba5cc},
        {"3ba5cc", 0x3ba5cc},
        {"  0X3BA5CC", 0x3ba5cc},
        {"0xff3ba5cc", 0xff3ba5cc},
        {"0xfff", 0xfff},
        {"0xE5E5E5zz", 0xE5E5E5},
        {"0x11111111111111111", UINT64_MAX},  // seventeen digits
        {"-1", UINT64_MAX},
        {"+10", 16},
        {"0x", 0},
        {"0xg", 0},
        {"", std::nullopt},
        {"xyz", std::nullopt},
        {"#3ba5cc", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(sys::scanHexUnsigned(c.text), c.value) << c.text;
    EXPECT_EQ(sys::kUnsignedNotGiven, static_cast<std::uint64_t>(-1));
}

TEST(TextTest, PrintfSemantics) {
    // An exact tie rounds to the even digit, so 2.5 prints as 2. The double nearest to 2.345 lies
    // slightly above it, hence 2.35. "%0.f" is a zero flag with an empty precision, which counts
    // as 0.
    EXPECT_EQ(sys::format("%ld|%lu|%.2f|%.0f|%0.f|%lf", -5L, 7UL, 2.345, 1436000000.4, 2.5, 1.5),
              "-5|7|2.35|1436000000|2|1.500000");
    EXPECT_EQ(sys::format("%c%02X%x", 'a', 0x0B, 255), "a0Bff");
    EXPECT_EQ(sys::format("%s", ""), "");
    // Long results come back whole, not cut to some buffer size.
    EXPECT_EQ(sys::format("%s", std::string(1000, 'x').c_str()).size(), 1000u);
}

TEST(TextTest, LengthsAndPrefixes) {
    EXPECT_EQ(sys::utf16Length("abc"), 3u);
    EXPECT_EQ(sys::utf16Length("上海"), 2u);
    // The emoji lies outside the 16-bit range and takes two units, so 1 + 2 = 3.
    EXPECT_EQ(sys::utf16Length("a😀"), 3u);
    EXPECT_EQ(sys::utf16Length("\xff"), 1u);
    std::string chinese;
    for (int i = 0; i < 67; ++i) chinese += "字";
    // The result must stay strictly below the limit. The text has 67 × 3 = 201 bytes; 199 would be
    // allowed but would split the last character, so 66 × 3 = 198 remain.
    EXPECT_EQ(sys::utf8PrefixShorterThan(chinese, 200).size(), 198u);  // 66 whole characters
    EXPECT_EQ(sys::utf8PrefixShorterThan(std::string(201, 'a'), 200).size(), 199u);
    // At most 4 bytes may stay, and the emoji would need bytes 2 to 5.
    EXPECT_EQ(sys::utf8PrefixShorterThan("a😀b", 5), "a");  // never half a character
    EXPECT_EQ(sys::utf8PrefixShorterThan("short", 200), "short");
}

TEST(TextTest, SplittingReplacingAndSearching) {
    // Empty parts are kept, so there is always one part more than there are separators, and empty
    // text yields one empty part.
    EXPECT_EQ(sys::componentsSeparatedBy("a,,b,", ","), (Strings{"a", "", "b", ""}));
    EXPECT_EQ(sys::componentsSeparatedBy("", ","), (Strings{""}));
    EXPECT_EQ(sys::componentsSeparatedBy("2015-07-03", "-"), (Strings{"2015", "07", "03"}));
    EXPECT_EQ(sys::componentsSeparatedBy("abc", ""), (Strings{"abc"}));
    EXPECT_EQ(sys::replaceAll("01S_2_S_3", "S_", ""), "012_3");
    // Replaced text is not searched again: each of the three letters becomes two, giving six.
    EXPECT_EQ(sys::replaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(sys::replaceAll("abc", "", "x"), "abc");
    EXPECT_TRUE(sys::contains("上海迪士尼", "海迪"));
    // An empty needle is never found, unlike with std::string::find.
    EXPECT_FALSE(sys::contains("abc", ""));
    EXPECT_FALSE(sys::contains("Shanghai", "sh"));
    EXPECT_TRUE(sys::containsIgnoringCase("shanghaiABC", "abc"));
    // Case folding turns ß into "ss", so texts of different length can match.
    EXPECT_TRUE(sys::containsIgnoringCase("STRASSE", "straße"));
    EXPECT_FALSE(sys::containsIgnoringCase("abc", ""));
    EXPECT_EQ(sys::lowercase("ÀBC Ωmega 上海"), "àbc ωmega 上海");
    EXPECT_EQ(sys::uppercase("0a1b"), "0A1B");
}

TEST(TextTest, NumericCompareOrdersDigitRunsByValue) {
    // Plain character order would put "a10" first, since 1 sorts before 2; here the digit runs
    // compare as 2 and 10.
    EXPECT_EQ(sys::compareNumeric("a2", "a10"), -1);
    EXPECT_EQ(sys::compareNumeric("a10", "a2"), 1);
    // Leading zeros do not count, so 0 does not mean that the strings are identical.
    EXPECT_EQ(sys::compareNumeric("a07", "a7"), 0);
    EXPECT_EQ(sys::compareNumeric("bank_type", "body"), -1);
    EXPECT_EQ(sys::compareNumeric("out_trade_no", "partner"), -1);
    EXPECT_EQ(sys::compareNumeric("abc", "abc"), 0);
    EXPECT_EQ(sys::compareNumeric("ab", "abc"), -1);
    // Case matters, and capitals sort before small letters.
    EXPECT_EQ(sys::compareNumeric("Z", "a"), -1);
}

TEST(TextTest, ChineseAndAlphanumerics) {
    EXPECT_TRUE(sys::containsChinese("上海ABC"));
    EXPECT_FALSE(sys::containsChinese("shanghai"));
    EXPECT_FALSE(sys::containsChinese(""));
    EXPECT_FALSE(sys::containsChinese("\u4E00"));  // both ends excluded
    EXPECT_FALSE(sys::containsChinese("\u9FFF"));
    EXPECT_TRUE(sys::containsChinese("\u4E01"));
    // Letters and digits of any script count, and so does the combining accent U+0301.
    for (char32_t c : {U'a', U'Z', U'7', U'上', U'é', U'ж', U'٣', U'\u0301'})
        EXPECT_TRUE(sys::isAlphanumeric(c)) << static_cast<unsigned>(c);
    for (char32_t c : {U'_', U'-', U'.', U'@', U' ', U'，'})
        EXPECT_FALSE(sys::isAlphanumeric(c)) << static_cast<unsigned>(c);
    // The invalid byte becomes the replacement character U+FFFD instead of being dropped.
    EXPECT_EQ(sys::codePoints("a上\xff"), (std::u32string{U'a', U'上', 0xFFFD}));
    EXPECT_EQ(sys::fromCodePoints(U"a上😀"), "a上😀");
}

TEST(PinyinTest, FullReadingsAndInitials) {
    struct Case {
        std::string text;
        std::string full;
        std::string initials;
    };
    // The full reading replaces each Chinese character and copies everything else, with nothing
    // put between syllables. Initials stop at the first character that is not Chinese: "邮轮 游"
    // gives "yl", and "2号线" gives nothing because it starts with a digit.
    const Case cases[] = {
        {"上海", "shanghai", "sh"},
        {"上海2", "shanghai2", "sh"},
        {"三亚", "sanya", "sy"},
        {"北京", "beijing", "bj"},
        {"上海ABC", "shanghaiABC", "sh"},
        {"2号线", "2haoxian", ""},
        {"邮轮 游", "youlun you", "yl"},
        {"，", "，", ""},
        {"", "", ""},
        {"abc", "abc", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sys::Pinyin::full(c.text), c.full) << c.text;
        EXPECT_EQ(sys::Pinyin::initials(c.text), c.initials) << c.text;
    }
}

}  // namespace
