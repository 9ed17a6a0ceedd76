/*
 * Checks the text helpers: measuring under different system versions, removing a substring, and
 * turning markup into plain text. Measuring depends on the device facts, so that test runs on the
 * platform fixture and sets the version before each call. The other two work on strings alone and
 * need no fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/TextHelpers.h"
#include "gfx/TextLayout.h"
#include "support/PlatformTest.h"
#include "sys/Device.h"

namespace {

class TextHelpersTest : public ravo::test::PlatformTest {};

TEST_F(TextHelpersTest, MeasuringFollowsTheSystemVersion) {
    // Ten ideographs of the pinned font are each one em wide: eight fit in 120 points at 14.
    const std::string text = "一二三四五六七八九十";
    const gfx::Font font = gfx::Font::systemFont(14);
    // Eight ideographs take 8 * 14 = 112 points and a ninth would need 126, so ten of them fill
    // two lines, the wider one 112.
    const gfx::Size box{120, 1000};
    for (const char* version : {"10.2", "7.0", "6.1"}) {
        sys::DeviceFacts facts = sys::Device::facts();
        facts.systemVersion = version;
        sys::Device::setFacts(facts);
        const gfx::Size size = ravo::sizeofWithFont(text, font, box);
        EXPECT_NEAR(size.width, 8 * 14, 0.01) << version;
        EXPECT_NEAR(size.height, 2 * font.lineHeight(), 0.01) << version;
    }
    // Version 7 and later keep words whole; earlier versions break anywhere. The widths to expect
    // come from single lines of the same font.
    const std::string words = "aaaa bbbb";
    // Just wide enough for "aaaa b". Kept whole, "bbbb" moves to the second line and the wider
    // word sets the width; broken anywhere, the first line is "aaaa b" and the second "bbb". Both
    // ways give two lines, so only the width tells them apart.
    const gfx::Size narrow{gfx::TextLayout::width("aaaa b", font) + 0.5, 1000};
    const double wholeWords = std::max(gfx::TextLayout::width("aaaa", font), gfx::TextLayout::width("bbbb", font));
    for (const auto& [version, width] :
         {std::pair{"10.2", wholeWords}, {"7.0", wholeWords}, {"6.1", gfx::TextLayout::width("aaaa b", font)}}) {
        sys::DeviceFacts facts = sys::Device::facts();
        facts.systemVersion = version;
        sys::Device::setFacts(facts);
        const gfx::Size size = ravo::sizeofWithFont(words, font, narrow);
        EXPECT_NEAR(size.width, width, 0.01) << version;
        EXPECT_NEAR(size.height, 2 * font.lineHeight(), 0.01) << version;
    }
    // Empty text has no height either, not the height of one blank line.
    EXPECT_EQ(ravo::sizeofWithFont("", font, box), (gfx::Size{0, 0}));
}

TEST(StringWithReplaceTest, RemovesEveryOccurrence) {
    EXPECT_EQ(ravo::stringWithReplace("2015-03-01", "-"), "20150301");
    EXPECT_EQ(ravo::stringWithReplace("上海上海北京", "上海"), "北京");
    EXPECT_EQ(ravo::stringWithReplace("北京", "上海"), "北京");
    // An empty search text removes nothing.
    EXPECT_EQ(ravo::stringWithReplace("北京", ""), "北京");
}

// Entities are decoded once: "&amp;lt;" becomes "&lt;" and not "<". A "<" followed by a space
// opens no tag, and a tag that is never closed stays in the text.
TEST(PlainTextOfMarkupTest, DropsTagsAndDecodesEntities) {
    const struct {
        const char* markup;
        const char* plain;
    } cases[] = {
        {"<b>特卖理由</b>", "特卖理由"},
        {"<span style=\"color:red\">红</span><br/>", "红"},
        {"a<!-- note -->b", "ab"},
        {"3 < 5 and 5 > 3", "3 < 5 and 5 > 3"},  // no tag opens
        {"x <b unclosed", "x <b unclosed"},
        {"&quot;好&quot; &#39;a&#39; &amp;lt; &nbsp;", "\"好\" 'a' &lt;  "},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ravo::plainTextOfMarkup(c.markup), c.plain) << c.markup;
}

}  // namespace
