/*
 * Draws small images and reads single pixels back to check shape, colour and scale. Pixels are
 * RGBA with alpha in the lowest byte, so a check masked with 0xFF looks at transparency only.
 * Inputs that leave nothing to draw, such as a zero width or a missing mask image, must give no
 * image.
 */
#include <gtest/gtest.h>

#include "PixelFixtures.h"
#include "foundation/PMDrawImageUtil.h"

namespace {

using ravo::PMDrawImageUtil;
using ravo::test::kBlue;
using ravo::test::kGreen;
using ravo::test::kRed;

TEST(DrawImageUtilTest, EllipseRectangleAndSwitchBackground) {
    const auto ellipse = PMDrawImageUtil::drawImageOfSize({10, 6}, gfx::Color(1, 0, 0));
    ASSERT_TRUE(ellipse);
    EXPECT_EQ(ellipse->size(), (gfx::Size{10, 6}));
    EXPECT_EQ(ellipse->scale(), 1.0);
    EXPECT_EQ(ellipse->rgbaAt(5, 3), kRed);
    // The ellipse touches the middle of each edge, so the corners of its 10 x 6 box stay
    // transparent while the centre is filled.
    EXPECT_EQ(ellipse->rgbaAt(0, 0) & 0xFF, 0u);
    EXPECT_EQ(ellipse->rgbaAt(9, 5) & 0xFF, 0u);

    const auto rect = PMDrawImageUtil::drawImageRectOfSize({10, 6}, gfx::Color(1, 0, 0));
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->rgbaAt(0, 0), kRed);
    EXPECT_EQ(rect->rgbaAt(9, 5), kRed);

    // The image is split at half its width: of 4 columns, 0 and 1 take the first colour, 2 and 3
    // the second.
    const auto halves =
        PMDrawImageUtil::drawbackgoundImageImageOfSize({4, 2}, gfx::Color(0, 1, 0), gfx::Color(0, 0, 1));
    ASSERT_TRUE(halves);
    EXPECT_EQ(halves->rgbaAt(0, 0), kGreen);
    EXPECT_EQ(halves->rgbaAt(1, 1), kGreen);
    EXPECT_EQ(halves->rgbaAt(2, 0), kBlue);
    EXPECT_EQ(halves->rgbaAt(3, 1), kBlue);

    EXPECT_FALSE(PMDrawImageUtil::drawImageRectOfSize({0, 6}, gfx::Color(1, 0, 0)));
}

TEST(DrawImageUtilTest, MaskFillsTheShapeAtTheImageScale) {
    // A step image at scale 2: left half opaque, right half transparent.
    const auto step = ravo::test::paint({2, 2}, {{{0, 0, 1, 2}, gfx::Color(0, 0, 0)}}, 2);
    // The fill replaces the colour of the mask's opaque pixels and brings its own alpha:
    // white(0.0) is opaque black and gives 0x000000FF, while green with alpha 0 leaves the pixel
    // empty.
    const struct {
        gfx::Color fill;
        std::uint32_t expected;
    } cases[] = {
        {gfx::Color(0, 0, 1), kBlue}, {gfx::Color::white(0.0), 0x000000FFu}, {gfx::Color(0, 1, 0, 0.0), 0u}};
    for (const auto& c : cases) {
        const auto masked = PMDrawImageUtil::drawMask(c.fill, std::nullopt, step);
        ASSERT_TRUE(masked);
        EXPECT_EQ(masked->scale(), 2.0);
        EXPECT_EQ(masked->pixelWidth(), 4);
        EXPECT_EQ(masked->pixelHeight(), 4);
        // 2 x 2 points at scale 2 are 4 x 4 pixels, so column 1 lies in the opaque left half and
        // column 3 in the transparent right half.
        EXPECT_EQ(masked->rgbaAt(1, 2), c.expected) << c.fill.description();
        EXPECT_EQ(masked->rgbaAt(3, 3) & 0xFF, 0u);
    }
    // The second colour takes no part.
    const auto withSecond = PMDrawImageUtil::drawMask(gfx::Color(0, 0, 1), gfx::Color(1, 0, 0), step);
    ASSERT_TRUE(withSecond);
    EXPECT_EQ(withSecond->rgbaAt(1, 2), kBlue);
    EXPECT_FALSE(PMDrawImageUtil::drawMask(gfx::Color(0, 0, 1), std::nullopt, nullptr));
}

}  // namespace
