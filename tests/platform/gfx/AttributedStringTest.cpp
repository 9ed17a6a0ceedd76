#include <gtest/gtest.h>

#include <climits>

#include "gfx/AttributedString.h"
#include "gfx/Image.h"
#include "gfx/TextLayout.h"

namespace {

using gfx::AttributedString;
using gfx::Color;
using gfx::Font;
using gfx::Range;
using gfx::TextAttributes;

TextAttributes withFont(const Font& font) {
    TextAttributes a;
    a.font = font;
    return a;
}

TextAttributes withColor(const Color& color) {
    TextAttributes a;
    a.foreground = color;
    return a;
}

TEST(AttributedStringTest, RangesCountUtf16Units) {
    // "￥" is one unit, the emoji two, Chinese characters one each.
    AttributedString s(
        "￥\xF0\x9F\x98\x80"
        "12元");
    EXPECT_EQ(s.length(), 6);
    EXPECT_EQ(s.rangeOf("12"), (Range{3, 2}));
    EXPECT_EQ(s.rangeOf("元"), (Range{5, 1}));
    EXPECT_EQ(s.rangeOf("x"), (Range{Range::kNotFound, 0}));
    EXPECT_EQ(s.rangeOf(""), (Range{Range::kNotFound, 0}));

    s.addAttributes({3, 2}, withColor(Color::redColor()));
    EXPECT_FALSE(s.attributesAt(2).foreground);
    EXPECT_EQ(s.attributesAt(3).foreground, Color::redColor());
    EXPECT_EQ(s.attributesAt(4).foreground, Color::redColor());
    EXPECT_FALSE(s.attributesAt(5).foreground);
    EXPECT_FALSE(s.attributesAt(99).foreground);
}

TEST(AttributedStringTest, AppendKeepsRunsAndMergesEqualNeighbours) {
    AttributedString s("￥", withFont(Font::systemFont(12)));
    s.append("128", withFont(Font::systemFont(18)));
    s.append("0", withFont(Font::systemFont(18)));
    ASSERT_EQ(s.runs().size(), 2u);
    EXPECT_EQ(s.runs()[0].range, (Range{0, 1}));
    EXPECT_EQ(s.runs()[1].range, (Range{1, 4}));
    EXPECT_EQ(s.string(), "￥1280");

    AttributedString whole;
    whole.append(AttributedString("a", withColor(Color::redColor())));
    whole.append(s);
    EXPECT_EQ(whole.length(), 6);
    EXPECT_EQ(whole.attributesAt(2).font, Font::systemFont(18));
    EXPECT_EQ(whole.attributesAt(0).foreground, Color::redColor());

    AttributedString empty;
    empty.append("", withFont(Font::systemFont(8)));
    EXPECT_EQ(empty, AttributedString());
    EXPECT_TRUE(empty.runs().empty());
}

TEST(AttributedStringTest, AddMergesWhereSetReplacesAndOutsidePartsAreIgnored) {
    AttributedString s("abcdef", withFont(Font::systemFont(14)));
    s.addAttributes({2, 100}, withColor(Color::blueColor()));
    EXPECT_EQ(s.attributesAt(5).font, Font::systemFont(14));
    EXPECT_EQ(s.attributesAt(5).foreground, Color::blueColor());
    EXPECT_FALSE(s.attributesAt(1).foreground);

    s.setAttributes({-3, 5}, withColor(Color::greenColor()));
    EXPECT_FALSE(s.attributesAt(0).font);
    EXPECT_EQ(s.attributesAt(1).foreground, Color::greenColor());
    EXPECT_EQ(s.attributesAt(2).font, Font::systemFont(14));

    AttributedString before = s;
    s.addAttributes({10, 2}, withColor(Color::redColor()));
    s.addAttributes({2, 0}, withColor(Color::redColor()));
    s.addAttributes({LONG_MAX, LONG_MAX}, withColor(Color::redColor()));
    s.addAttributes({LONG_MIN, -5}, withColor(Color::redColor()));
    EXPECT_EQ(s, before);
}

TEST(AttributedStringTest, MalformedBytesBecomeReplacementCharacters) {
    AttributedString s(std::string("a\xC3", 2));
    EXPECT_EQ(s.string(), "a\xEF\xBF\xBD");
    EXPECT_EQ(s.length(), 2);
}

TEST(AttributedStringTest, MeasuresWithTheLargestFontOfALine) {
    Font small = Font::systemFont(12), large = Font::boldSystemFont(18);
    AttributedString s("当地出发", withFont(large));
    s.append(" ▼ ", withFont(small));
    gfx::TextStyle defaults;
    defaults.font = small;
    defaults.numberOfLines = 0;
    gfx::Size size = gfx::TextLayout::measure(s, defaults, {0, 0});
    EXPECT_DOUBLE_EQ(size.height, large.lineHeight());
    EXPECT_NEAR(size.width, gfx::TextLayout::width("当地出发", large) + gfx::TextLayout::width(" ▼ ", small),
                0.01);
    // An attachment takes its size on the line.
    AttributedString icon = AttributedString::withAttachment(gfx::Image::blank(4, 4), {40, 60});
    EXPECT_EQ(icon.length(), 1);
    gfx::Size iconSize = gfx::TextLayout::measure(icon, defaults, {0, 0});
    EXPECT_DOUBLE_EQ(iconSize.width, 40);
    EXPECT_GE(iconSize.height, 60);
}

}  // namespace
