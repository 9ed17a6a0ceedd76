/*
 * Checks font metrics and the sizes that TextLayout reports for wrapped, truncated and limited
 * text. Expected values are built from the font's own lineHeight() and from the width() of shorter
 * strings instead of fixed numbers, so they do not depend on which face the system supplies.
 * wrapping() gives the common style, and tests change single fields of it. In the size passed to
 * measure(), a height of 0 means no limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "gfx/Font.h"
#include "gfx/TextLayout.h"

namespace {

using gfx::Font;
using gfx::LineBreakMode;
using gfx::Size;
using gfx::TextLayout;
using gfx::TextStyle;

// Mixes words separated by spaces with Chinese text that has none, so both ways of finding a line
// break are used.
const char* const kLong = "The quick brown fox jumps over the lazy dog while 快速的棕色狐狸跳过懒狗";

// The style the app measures with: wrap words, truncate the last visible line, no line limit.
TextStyle wrapping(const Font& font, LineBreakMode mode = LineBreakMode::TruncateTail) {
    TextStyle style;
    style.font = font;
    style.lineBreak = mode;
    style.numberOfLines = 0;
    return style;
}

TEST(FontTest, NamesMapToWeightAndSlant) {
    struct Case {
        Font font;
        const char* name;
        bool bold, italic;
    };
    // The name's suffix carries the traits: -BoldItalic sets both flags, -Bold or -Italic one, and
    // a plain name neither.
    const Case cases[] = {
        {Font::systemFont(14), "System", false, false},
        {Font::boldSystemFont(18), "System-Bold", true, false},
        {Font::named("Baskerville-BoldItalic", 12), "Baskerville-BoldItalic", true, true},
        {Font::named("TrebuchetMS-Bold", 12), "TrebuchetMS-Bold", true, false},
        {Font::named("Georgia-Italic", 12), "Georgia-Italic", false, true},
        {Font::named("Helvetica", 12), "Helvetica", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.font.name(), c.name);
        EXPECT_EQ(c.font.isBold(), c.bold) << c.name;
        EXPECT_EQ(c.font.isItalic(), c.italic) << c.name;
    }
    // Equality with a newly made bold font shows that withSize() keeps the weight.
    EXPECT_EQ(Font::boldSystemFont(18).withSize(9), Font::boldSystemFont(9));
    EXPECT_EQ(Font().pointSize(), 17);
}

TEST(FontTest, MetricsScaleWithSizeAndMakeTheLineHeight) {
    Font small = Font::systemFont(14), large = Font::systemFont(28);
    EXPECT_GT(small.ascender(), 0);
    // The descender is a positive distance below the baseline, which is why lineHeight() can add
    // it.
    EXPECT_GT(small.descender(), 0);
    EXPECT_GE(small.leading(), 0);
    EXPECT_DOUBLE_EQ(small.lineHeight(), small.ascender() + small.descender() + small.leading());
    // Unhinted: a font twice the size has exactly twice the metrics (to Pango's 1/1024 unit).
    EXPECT_NEAR(large.lineHeight(), 2 * small.lineHeight(), 2.0 / 1024);
    // Widths may be rounded to Pango units, and doubling the small one doubles its rounding error,
    // hence a tolerance of a few units. The mixed text makes the Chinese glyphs scale along with
    // the Latin ones.
    EXPECT_NEAR(TextLayout::width("Hello 你好", large), 2 * TextLayout::width("Hello 你好", small),
                4.0 / 1024);
}

TEST(TextLayoutTest, OneLineIsTheFontsLineHeightWithFractionsKept) {
    Font font = Font::systemFont(14);
    Size a = TextLayout::measure("a", wrapping(font), {200, 0});
    EXPECT_DOUBLE_EQ(a.height, font.lineHeight());
    EXPECT_GT(a.width, 0);
    EXPECT_DOUBLE_EQ(a.width, TextLayout::width("a", font));
    Size wide = TextLayout::measure("Hello world", wrapping(font), {1000, 0});
    EXPECT_NE(wide.width, std::floor(wide.width));  // not rounded to whole points
    // Equal arguments must give exactly equal sizes, whether or not the second answer comes from
    // the cache.
    EXPECT_EQ(TextLayout::measure(kLong, wrapping(font), {300, 0}),
              TextLayout::measure(kLong, wrapping(font), {300, 0}));
}

TEST(TextLayoutTest, OtherThreadsMeasureTheSame) {
    TextStyle style = wrapping(Font::boldSystemFont(15));
    Size here = TextLayout::measure(kLong, style, {200, 0});
    Size there;
    // The worker writes to `there` by reference; join() has to come before the comparison, or the
    // two threads would race on it.
    std::thread worker([&] { there = TextLayout::measure(kLong, style, {200, 0}); });
    worker.join();
    EXPECT_EQ(here, there);
}

TEST(TextLayoutTest, EmptyTextMeasuresZero) {
    // Empty text has no line at all, so its height is 0 and not one lineHeight().
    EXPECT_EQ(TextLayout::measure("", wrapping(Font::systemFont(14)), {100, 100}), (Size{0, 0}));
    EXPECT_EQ(TextLayout::width("", Font::systemFont(14)), 0);
    EXPECT_EQ(TextLayout::lineCount("", wrapping(Font::systemFont(14)), 100), 0);
}

TEST(TextLayoutTest, WrapsWithinTheWidth) {
    Font font = Font::systemFont(14);
    double width = 120;
    for (auto mode : {LineBreakMode::WordWrap, LineBreakMode::CharWrap, LineBreakMode::TruncateTail}) {
        TextStyle style = wrapping(font, mode);
        // lineCount() and measure() must break the text alike: the height is exactly the count
        // times the line height, with no spacing by default.
        int lines = TextLayout::lineCount(kLong, style, width);
        Size size = TextLayout::measure(kLong, style, {width, 0});
        EXPECT_GT(lines, 2);
        EXPECT_LE(size.width, width);
        EXPECT_DOUBLE_EQ(size.height, lines * font.lineHeight());
    }
    // A word longer than the line is broken inside.
    EXPECT_LE(TextLayout::measure("Supercalifragilisticexpialidocious", wrapping(font), {60, 0}).width, 60);
}

TEST(TextLayoutTest, WordWrapKeepsWordsWholeWhereCharWrapFillsTheLine) {
    Font font = Font::systemFont(14);
    // Room for "hello wo" and half a point more, so that rounding cannot push the last letter out.
    // Word wrap then gives "hello" and "world", char wrap "hello wo" and "rld": two lines each,
    // but the first has the narrower box.
    double width = TextLayout::width("hello wo", font) + 0.5;
    Size words = TextLayout::measure("hello world", wrapping(font, LineBreakMode::WordWrap), {width, 0});
    Size chars = TextLayout::measure("hello world", wrapping(font, LineBreakMode::CharWrap), {width, 0});
    EXPECT_DOUBLE_EQ(words.height, 2 * font.lineHeight());
    EXPECT_DOUBLE_EQ(chars.height, 2 * font.lineHeight());
    EXPECT_LT(words.width, chars.width);
    EXPECT_NEAR(chars.width, TextLayout::width("hello wo", font), 1e-9);
}

TEST(TextLayoutTest, CharWrapNeverStartsALineWithClosingPunctuation) {
    Font font = Font::systemFont(14);
    // The line holds four characters; the fifth closes the fourth, which goes down with it.
    double width = TextLayout::width("一二三四", font) + 0.5;
    // The first text breaks as 一二三 and 四，五. Filling the line with 一二三四 would leave the comma at
    // the start of the second, so the measured width is that of three characters.
    for (const char* text : {"一二三四，五", "一二三四、五", "一二三四。五", "一二三四）五"}) {
        Size size = TextLayout::measure(text, wrapping(font, LineBreakMode::CharWrap), {width, 0});
        EXPECT_DOUBLE_EQ(size.height, 2 * font.lineHeight()) << text;
        EXPECT_NEAR(size.width, TextLayout::width("一二三", font), 0.5) << text;
    }
    // Elsewhere the line still fills.
    EXPECT_NEAR(TextLayout::measure("一二三四五六", wrapping(font, LineBreakMode::CharWrap), {width, 0}).width,
                TextLayout::width("一二三四", font), 0.5);
}

TEST(TextLayoutTest, HeightAndLineLimitsDropLines) {
    Font font = Font::systemFont(14);
    double line = font.lineHeight();
    TextStyle style = wrapping(font);
    // Only whole lines count: room for 2.5 gives two. Room for exactly two must also give two, so
    // the comparison cannot lose a line to rounding.
    EXPECT_DOUBLE_EQ(TextLayout::measure(kLong, style, {120, 2.5 * line}).height, 2 * line);
    EXPECT_DOUBLE_EQ(TextLayout::measure(kLong, style, {120, 2 * line}).height, 2 * line);
    // A box lower than one line still shows one, cut to the box.
    EXPECT_DOUBLE_EQ(TextLayout::measure(kLong, style, {120, line / 2}).height, line / 2);
    style.numberOfLines = 3;
    // With no height limit, numberOfLines alone cuts the text to three lines.
    EXPECT_DOUBLE_EQ(TextLayout::measure(kLong, style, {120, 0}).height, 3 * line);
    EXPECT_EQ(TextLayout::lineCount(kLong, style, 120), 3);
}

TEST(TextLayoutTest, TruncationShortensTheLastLine) {
    Font font = Font::systemFont(14);
    // numberOfLines keeps its default here, which the height check shows to be a single line.
    TextStyle single;
    single.font = font;
    single.lineBreak = LineBreakMode::TruncateTail;
    double full = TextLayout::width(kLong, font);
    for (auto mode :
         {LineBreakMode::TruncateHead, LineBreakMode::TruncateMiddle, LineBreakMode::TruncateTail}) {
        single.lineBreak = mode;
        Size size = TextLayout::measure(kLong, single, {150, 0});
        EXPECT_LE(size.width, 150);
        EXPECT_DOUBLE_EQ(size.height, font.lineHeight());
    }
    // The untruncated text is wider than the box; without this the width checks above could pass
    // with nothing shortened.
    EXPECT_GT(full, 150);
}

TEST(TextLayoutTest, LineSpacingAndNewlines) {
    Font font = Font::systemFont(12);
    TextStyle style = wrapping(font);
    style.lineSpacing = 5;
    // Spacing goes between lines and not after the last: three lines have two gaps, which add 10
    // points.
    EXPECT_DOUBLE_EQ(TextLayout::measure("a\nb\nc", style, {0, 0}).height, 3 * font.lineHeight() + 2 * 5);
    EXPECT_EQ(TextLayout::lineCount("a\nb\nc", style, 0), 3);
}

TEST(TextLayoutTest, MalformedInputStillMeasures) {
    Font font = Font::systemFont(14);
    // The literal is split because a hex escape takes in every hex digit that follows, and c and d
    // are such digits. The explicit length of 6 counts the two invalid bytes.
    Size size = TextLayout::measure(std::string("ab\xff\xfe"
                                                "cd",
                                                6),
                                    wrapping(font), {100, 0});
    EXPECT_DOUBLE_EQ(size.height, font.lineHeight());
    // Wider than "abcd": the invalid bytes are drawn as something instead of being dropped.
    EXPECT_GT(size.width, TextLayout::width("abcd", font));
    // The length of 3 carries the text past its NUL byte, which a plain C string would end at.
    EXPECT_GT(TextLayout::width(std::string("a\0b", 3), font), 0);

    // Unusable numbers fall back to defaults instead of poisoning the layout cache.
    TextStyle odd = wrapping(Font::systemFont(std::nan("")));
    // NaN is not equal even to itself, so a cache key that held one could never be found again.
    // Font size, spacing and box are all unusable here.
    odd.lineSpacing = std::nan("");
    for (int i = 0; i < 600; ++i) TextLayout::measure("x" + std::to_string(i), odd, {NAN, INFINITY});
    // A NaN width and an infinite height must act like 0, so both calls measure the same.
    EXPECT_EQ(TextLayout::measure("x1", odd, {NAN, INFINITY}), TextLayout::measure("x1", odd, {0, 0}));
}

}  // namespace
