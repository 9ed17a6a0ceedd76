/*
 * Checks the styled price texts run by run: each test builds an AttributedString, compares its
 * plain string, then compares the ranges and attributes of its runs with an expected list built by
 * attrs() and runs(). Ranges are a start and a length counted in characters, not UTF-8 bytes, so
 * "上海-" is {0, 3} although it takes 7 bytes. Missing or empty parts are tried next to the full
 * ones, because the functions treat them differently.
 */
#include <gtest/gtest.h>

#include "foundation/PriceText.h"
#include "gfx/Font.h"
#include "gfx/TextLayout.h"

namespace {

using gfx::AttributedString;
using gfx::Color;
using gfx::Font;
using gfx::Range;
using gfx::TextAttributes;

// An argument left out stays nullopt in the result, so a comparison also fails when the text
// carries a font or colour that was not asked for.
TextAttributes attrs(std::optional<Font> font, std::optional<Color> foreground = std::nullopt,
                     std::optional<Color> background = std::nullopt) {
    TextAttributes a;
    a.font = font;
    a.foreground = foreground;
    a.background = background;
    return a;
}

// Gives the brace list a type; bare braces cannot be an operand of the comparison inside
// EXPECT_EQ.
std::vector<AttributedString::Run> runs(std::initializer_list<AttributedString::Run> list) {
    return list;
}

const Color kOrange(1, 0.4, 0);
const Color kGrey(0.6, 0.6, 0.6);
const Color kPale(0.9, 0.95, 1);

TEST(PriceTextTest, ColouredPrefixBeforePlainText) {
    const AttributedString text = ravo::changeStrAttbutedTextColorWithStr("吴淞口", "上海-", kOrange);
    EXPECT_EQ(text.string(), "上海-吴淞口");
    EXPECT_EQ(text.runs(),
              runs({{Range{0, 3}, attrs(std::nullopt, kOrange)}, {Range{3, 3}, TextAttributes{}}}));
}

TEST(PriceTextTest, ThreePartTitle) {
    const AttributedString text = ravo::changeStrAttributedstr("上海出发", " ▼ ", " - 日本");
    EXPECT_EQ(text.string(), "上海出发 ▼  - 日本");
    // The middle part differs in alignment as well as size, which attrs() does not cover, so it is
    // set by hand.
    TextAttributes middle = attrs(Font::systemFont(8));
    middle.alignment = gfx::TextAlignment::Center;
    EXPECT_EQ(text.runs(), runs({{Range{0, 4}, attrs(Font::boldSystemFont(18))},
                                 {Range{4, 3}, middle},
                                 {Range{7, 5}, attrs(Font::boldSystemFont(18))}}));
    EXPECT_EQ(ravo::changeStrAttributedstr("", "", "").length(), 0);
}

// A sign without an amount, or an amount without a sign, gives an empty text and not the part that
// is there.
TEST(PriceTextTest, UnitBeforeAmountOrNothing) {
    const AttributedString text = ravo::getUnitAttributedstr("￥", "1280");
    EXPECT_EQ(text.string(), "￥1280");
    EXPECT_EQ(text.runs(),
              runs({{Range{0, 1}, attrs(Font::systemFont(12))}, {Range{1, 4}, attrs(Font::systemFont(18))}}));
    // The small sign and the large amount measure as their parts do side by side.
    const gfx::Size size = gfx::TextLayout::measure(text, gfx::TextStyle{}, {0, 0});
    // The box passed above is {0, 0}, yet the full width of both parts is expected: a zero extent
    // sets no limit here.
    EXPECT_NEAR(size.width,
                gfx::TextLayout::width("￥", Font::systemFont(12)) +
                    gfx::TextLayout::width("1280", Font::systemFont(18)),
                0.5);
    EXPECT_GE(size.height, gfx::TextLayout::measure("1280", {Font::systemFont(18)}, {0, 0}).height);

    EXPECT_EQ(ravo::getUnitAttributedstr("￥", "").length(), 0);
    EXPECT_EQ(ravo::getUnitAttributedstr("", "1280").length(), 0);
}

TEST(PriceTextTest, AmountWithLabelOnBackground) {
    const AttributedString text = ravo::getClassAmountWithColor(kOrange, "￥99", "起", kGrey, kPale);
    EXPECT_EQ(text.string(), "￥99起");
    EXPECT_EQ(text.runs(), runs({{Range{0, 3}, attrs(Font::systemFont(12), kOrange)},
                                 {Range{3, 1}, attrs(Font::systemFont(12), kGrey, kPale)}}));
    EXPECT_EQ(ravo::getClassAmountWithColor(kOrange, "￥99", std::nullopt, kGrey, kPale).string(), "￥99");
}

// The space between amount and label is a run of its own in the label's size but without its
// colour: "3999" is {0, 4}, the space {4, 1}, "起" {5, 1}.
TEST(PriceTextTest, FormattedAmountWithLabel) {
    const AttributedString text = ravo::getFormatedAmountWithColor(kOrange, "3999", "起", kGrey);
    EXPECT_EQ(text.string(), "3999 起");
    EXPECT_EQ(text.runs(), runs({{Range{0, 4}, attrs(Font::systemFont(22), kOrange)},
                                 {Range{4, 1}, attrs(Font::systemFont(14))},
                                 {Range{5, 1}, attrs(Font::systemFont(14), kGrey)}}));

    const AttributedString empty =
        ravo::getFormatedAmountWithColor(kOrange, std::nullopt, std::nullopt, kGrey);
    // A missing amount reads "0", and the space stays even when no label follows it. An amount
    // that is not a number passes through as it is.
    EXPECT_EQ(empty.string(), "0 ");
    EXPECT_EQ(empty.runs(), runs({{Range{0, 1}, attrs(Font::systemFont(22), kOrange)},
                                  {Range{1, 1}, attrs(Font::systemFont(14))}}));
    EXPECT_EQ(ravo::getFormatedAmountWithColor(kOrange, "请点询", "", kGrey).string(), "请点询 ");
}

}  // namespace
