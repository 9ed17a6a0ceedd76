/*
 * Pins down how JSON values, byte blocks and other inputs become text, bytes, numbers and
 * integers, mostly through tables of input and expected result. JSON values are passed by pointer,
 * and a null pointer means the value is absent, which is kept apart from a JSON null. The
 * optional-returning conversions give an empty result when they cannot convert, and an unsupported
 * kind is also logged. A log capture has to exist before the call whose message it checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "foundation/Conversion.h"
#include "sys/Log.h"

namespace {

using nlohmann::json;
using ravo::description;
using ravo::formatted;
using ravo::stringValue;
using ravo::toString;

TEST(StringValueTest, DoublesTakeTheShortestFormThatReadsBack) {
    const struct {
        double number;
        const char* text;
    } cases[] = {
        {12, "12"},
        {12.5, "12.5"},
        {-0.5, "-0.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3, "0.3333333333333333"},
        {123456789.125, "123456789.125"},
        {0, "0"},
        {-0.0, "-0"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {1.5e16, "15000000000000000"},
        {1e17, "1e+17"},
        {1e20, "1e+20"},
        {1.2345678901234569e+23, "1.2345678901234569e+23"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(stringValue(c.number), c.text) << c.text;
}

// Integers must not pass through a double, which would round the unsigned maximum up to
// 18446744073709551616.
TEST(StringValueTest, IntegersAreExactAtBothEnds) {
    EXPECT_EQ(stringValue(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(stringValue(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    // A JSON integer beyond 64 bits arrives as a double.
    EXPECT_EQ(toString(&json::parse("[123456789012345678901234]")[0]), "1.2345678901234569e+23");
}

// The two functions differ only for a missing key: toString gives an empty optional, formatted
// gives "(null)". A JSON null reads "<null>" in both, booleans read as 1 and 0, and 12.0 loses its
// fraction.
TEST(ConversionTest, ToStringKeepsAbsentNullTextAndNumbersApart) {
    const json reply = json::parse(R"({"text": "abc", "empty": "", "zero": 0, "half": 12.5, "negative": -7,
                                       "yes": true, "no": false, "null": null, "float12": 12.0})");
    const struct {
        const char* key;
        std::optional<std::string> text;
        const char* formatted;
    } cases[] = {
        {"text", "abc", "abc"},   {"empty", "", ""},
        {"zero", "0", "0"},       {"half", "12.5", "12.5"},
        {"negative", "-7", "-7"}, {"yes", "1", "1"},
        {"no", "0", "0"},         {"null", "<null>", "<null>"},
        {"float12", "12", "12"},  {"missing", std::nullopt, "(null)"},
    };
    for (const auto& c : cases) {
        // Checks for the key first, because at() throws when it is missing.
        const json* value = reply.contains(c.key) ? &reply.at(c.key) : nullptr;
        EXPECT_EQ(toString(value), c.text) << c.key;
        EXPECT_EQ(formatted(value), c.formatted) << c.key;
    }
    EXPECT_EQ(formatted(std::optional<std::string>()), "(null)");
    EXPECT_EQ(formatted(std::optional<std::string>("")), "");
}

// A text is left bare only if it is a plain word: "a b" is quoted for its space, plain_Word9 is
// not. A character beyond 16 bits is escaped as two units, so the emoji becomes Ud83d and Ude00.
TEST(ConversionTest, CollectionsReadAsTheirPropertyListDescription) {
    EXPECT_EQ(description(json::parse(R"([1, "a b", null, true, 2.5, "plain_Word9"])")),
              "(\n    1,\n    \"a b\",\n    <null>,\n    1,\n    2.5,\n    plain_Word9\n)");
    // Empty collections still break the line between their brackets.
    EXPECT_EQ(description(json::array()), "(\n)");
    EXPECT_EQ(description(json::object()), "{\n}");
    // Nested collections keep the platform's odd indentation of the opening bracket.
    EXPECT_EQ(description(json::parse(R"({"name": "x", "list": [1, {"k": ""}]})")),
              "{\n"
              "    list =     (\n"
              "        1,\n"
              "                {\n"
              "            k = \"\";\n"
              "        }\n"
              "    );\n"
              "    name = x;\n"
              "}");
    // Texts outside plain ASCII words are quoted and escaped by UTF-16 unit.
    EXPECT_EQ(description(json::parse(R"(["上海", "a\"b\\c\nd", "😀"])")),
              "(\n    \"\\U4e0a\\U6d77\",\n    \"a\\\"b\\\\c\\nd\",\n    \"\\Ud83d\\Ude00\"\n)");
}

TEST(ConversionTest, DeeplyNestedValuesAreDescribedWithoutExhaustingTheStack) {
    // One call frame per level could overflow the stack at this depth. Indentation growing by four
    // spaces a level would also make the text quadratic, tens of gigabytes here, while the limit
    // below is 40 million bytes.
    constexpr int kDepth = 100000;
    const json deep = json::parse(std::string(kDepth, '[') + std::string(kDepth, ']'));
    const std::string text = description(deep);
    EXPECT_EQ(text.substr(0, 6), "(\n    ");
    EXPECT_EQ(text.back(), ')');
    // Indentation stops growing, so the text stays linear in the depth.
    EXPECT_LT(text.size(), 400u * kDepth);
}

TEST(ConversionTest, DataBlocksReadAsTextOnlyWhenTheyAreUtf8) {
    const std::string chinese = "产品编号";
    EXPECT_EQ(toString(ravo::toData(chinese)), chinese);
    // An empty block is valid text, so it gives an empty string and not an empty optional.
    EXPECT_EQ(toString(ravo::Data{}), "");
    const std::vector<ravo::Data> invalid = {
        {0xFF},
        {0xC0, 0xAF} /* overlong "/" */,
        {0xED, 0xA0, 0x80} /* surrogate */,
        {0xE4, 0xBA} /* cut */,
    };
    // Decoding is all or nothing: a block with a bad sequence gives no text at all, not a partial
    // or patched one.
    for (const auto& bytes : invalid) EXPECT_EQ(toString(bytes), std::nullopt);
}

TEST(ConversionTest, ToDataTakesTextsAndLogsOtherKinds) {
    const json text = "ab";
    EXPECT_EQ(ravo::toData(&text), (ravo::Data{'a', 'b'}));
    EXPECT_EQ(ravo::toData(nullptr), std::nullopt);

    // Created after the null pointer check, so the message it finds belongs to the number below.
    sys::LogCapture log;
    const json number = 12;
    EXPECT_EQ(ravo::toData(&number), std::nullopt);
    EXPECT_TRUE(log.contains(sys::LogStream::System, "该类型（NSNumber）不能转换为NSData类型"));
}

// Texts are read up to where the number ends: "12.5元" gives 12.5, and "  -3e2x" skips the spaces
// and gives -300. A value too large for a double becomes infinity, and a text without a number
// gives 0.0.
TEST(ConversionTest, ToNumberKeepsNumbersAndReadsTheLeadingNumberOfTexts) {
    const struct {
        json value;
        json number;
    } cases[] = {
        {12, 12},     {true, true}, {"12.5元", 12.5},    {"  -3e2x", -300.0},
        {"abc", 0.0}, {".5", 0.5},  {"1e999", INFINITY}, {nullptr, 0},
    };
    for (const auto& c : cases) {
        const auto number = ravo::toNumber(&c.value);
        ASSERT_TRUE(number) << c.value;
        EXPECT_EQ(*number, c.number) << c.value;
        // The types are compared separately because JSON equality treats 0 and 0.0 as equal. It
        // shows that "abc" gives a floating zero and null an integer zero.
        EXPECT_EQ(number->type(), c.number.type()) << c.value;
    }
    // An absent value gives no number, unlike the JSON null in the table, which gives 0.
    EXPECT_EQ(ravo::toNumber(nullptr), std::nullopt);

    sys::LogCapture log;
    const json list = json::array({1});
    EXPECT_EQ(ravo::toNumber(&list), std::nullopt);
    EXPECT_TRUE(log.contains(sys::LogStream::System, "该类型（NSArray）不能转换为NSNumber类型"));

    // A time point converts to seconds since the clock's epoch, so 1500 milliseconds become 1.5.
    EXPECT_EQ(ravo::toNumber(std::chrono::system_clock::time_point(std::chrono::milliseconds(1500))), 1.5);
}

// This conversion has no failure result: what cannot be read counts as 0, even the list that
// toNumber refuses. Fractions are cut towards zero, so -12.9 gives -12, and values beyond 64 bits
// stop at the nearest limit, for texts as well as numbers.
TEST(ConversionTest, IntegerValueIsLenientAndSaturates) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    const struct {
        json value;
        std::int64_t integer;
    } cases[] = {
        {"12", 12},
        {"12.7", 12},
        {"03", 3},
        {" -5x", -5},
        {"+4", 4},
        {"abc", 0},
        {"", 0},
        {12.9, 12},
        {-12.9, -12},
        {1e30, kMax},
        {-1e30, kMin},
        {true, 1},
        {nullptr, 0},
        {json::array({1}), 0},
        {"99999999999999999999", kMax},
        {"-99999999999999999999", kMin},
    };
    for (const auto& c : cases) EXPECT_EQ(ravo::integerValue(&c.value), c.integer) << c.value;
    EXPECT_EQ(ravo::integerValue(nullptr), 0);
}

}  // namespace
