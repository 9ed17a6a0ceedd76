/*
 * Checks colours made from hex text and from integers, and a colour turned into a one-pixel image,
 * against exact component values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"

namespace {

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};

// Lets a failed comparison print as "59,165,204" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << c.red << "," << c.green << "," << c.blue;
}

// Rounds because a channel stored as a fraction can come back slightly below its integer, and a
// plain cast would then turn 59 into 58.
Rgb rgbOf(const gfx::Color& c) {
    return {static_cast<int>(std::lround(c.red() * 255)), static_cast<int>(std::lround(c.green() * 255)),
            static_cast<int>(std::lround(c.blue() * 255))};
}

// The text is read as one hex number up to the first character that does not fit, and its low 24
// bits are split into channels. "#fff" is therefore 0x000FFF, giving 0, 15 and 255.
TEST(ColorHelpersTest, ColourFromHexText) {
    const struct {
        const char* text;
        Rgb expected;
    } cases[] = {
        {"#3ba5cc", {59, 165, 204}},
        {"3ba5cc", {59, 165, 204}},
        {"  #3ba5cc", {59, 165, 204}},
        {"#3BA5CC", {59, 165, 204}},
        {"#E5E5E5", {229, 229, 229}},
        {"95deb1", {149, 222, 177}},
        {"#ff3ba5cc", {59, 165, 204}},  // bits above 23 ignored
        {"#3ba5cc is blue", {59, 165, 204}},
        {"#fff", {0, 15, 255}},  // no short form
        {"", {0, 0, 0}},
        {"#", {0, 0, 0}},
        {"ghij", {0, 0, 0}},
        {"#11111111111111111", {255, 255, 255}},  // beyond 64 bits: all ones
    };
    for (const auto& c : cases) {
        const gfx::Color colour = ravo::ColorRGBWithString(c.text);
        EXPECT_EQ(rgbOf(colour), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(colour.alpha(), 1.0) << c.text;
    }
}

TEST(ColorHelpersTest, ColourFromIntegerKeepsTheLowThreeBytes) {
    // The last value is negative as a signed integer; neither its sign nor its top byte may reach
    // the channels or the alpha.
    for (std::int32_t rgb : {0x3BA5CC, 0x7F3BA5CC, static_cast<std::int32_t>(0xFF3BA5CCu)}) {
        const gfx::Color c = ravo::UIColorFromRGB(rgb, 0.5f);
        EXPECT_EQ(c.red(), static_cast<float>(59 / 255.0));
        EXPECT_EQ(c.green(), static_cast<float>(165 / 255.0));
        EXPECT_EQ(c.blue(), static_cast<float>(204 / 255.0));
        EXPECT_EQ(c.alpha(), 0.5);
    }
}

TEST(ColorHelpersTest, ColourAsOnePointImage) {
    const auto image = ravo::colorTransformToImage(ravo::ColorRGBWithString("#3ba5cc"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (gfx::Size{1, 1}));
    EXPECT_EQ(image->scale(), 1.0);
    // The pixel packs red, green, blue and alpha from the highest byte down.
    EXPECT_EQ(image->rgbaAt(0, 0), 0x3BA5CCFFu);
}

}  // namespace
