#include <gtest/gtest.h>

#include "foundation/TextHelpers.h"
#include "gfx/TextLayout.h"
#include "support/PlatformTest.h"
#include "sys/Device.h"

namespace {

class TextHelpersTest : public ravo::test::PlatformTest {};

TEST_F(TextHelpersTest, MeasuringFollowsTheSystemVersion) {
    const std::string text = "一段很长的产品介绍文字 with some words that wrap across lines";
    const gfx::Font font = gfx::Font::systemFont(14);
    const gfx::Size box{120, 1000};
    const struct {
        const char* version;
        gfx::LineBreakMode mode;
    } cases[] = {{"10.2", gfx::LineBreakMode::TruncateTail},
                 {"7.0", gfx::LineBreakMode::TruncateTail},
                 {"6.1", gfx::LineBreakMode::CharWrap}};
    for (const auto& c : cases) {
        sys::DeviceFacts facts = sys::Device::facts();
        facts.systemVersion = c.version;
        sys::Device::setFacts(facts);
        gfx::TextStyle style{font, gfx::TextAlignment::Left, c.mode, 0};
        const gfx::Size size = ravo::sizeofWithFont(text, font, box);
        EXPECT_EQ(size, gfx::TextLayout::measure(text, style, box)) << c.version;
        EXPECT_GT(size.height, gfx::TextLayout::measure("a", style, box).height) << "wraps " << c.version;
        EXPECT_LE(size.width, box.width);
    }
    EXPECT_EQ(ravo::sizeofWithFont("", font, box), (gfx::Size{0, 0}));
}

TEST(StringWithReplaceTest, RemovesEveryOccurrence) {
    EXPECT_EQ(ravo::stringWithReplace("2015-03-01", "-"), "20150301");
    EXPECT_EQ(ravo::stringWithReplace("上海上海北京", "上海"), "北京");
    EXPECT_EQ(ravo::stringWithReplace("北京", "上海"), "北京");
    EXPECT_EQ(ravo::stringWithReplace("北京", ""), "北京");
}

}  // namespace
