/*
 * Runs the image conversions on small painted pictures and checks size, scale and chosen pixels.
 * Sizes are in points and pixel reads in pixels, so a 2 x 2 picture at scale 2 has 4 x 4 pixels;
 * several conversions return scale 1 and so change the point size. Some tests also depend on
 * platform state: the system version decides how caps are resized, and the log shows which blur
 * box was used or why scaling failed. A missing source image gives no result wherever it is tried.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PixelFixtures.h"
#include "crypto/Digest.h"
#include "foundation/ImageConversion.h"
#include "gfx/ImageOps.h"
#include "kit/ImageView.h"
#include "support/PlatformTest.h"
#include "sys/Device.h"
#include "sys/Log.h"

namespace {

using ravo::test::kBlue;
using ravo::test::kGreen;
using ravo::test::kRed;
using ravo::test::paint;
using ravo::test::threeBands;

class ImageConversionTest : public ravo::test::PlatformTest {
protected:
    // Replaces only the version and keeps the other device facts, as imageViewWithFrame's
    // behaviour depends on it.
    void setSystemVersion(const std::string& version) {
        sys::DeviceFacts facts = sys::Device::facts();
        facts.systemVersion = version;
        sys::Device::setFacts(facts);
    }
};

TEST_F(ImageConversionTest, CropTakesPixelsAndGivesNoneWhenEmpty) {
    // 2 x 2 points at scale 2: the crop rectangle is in pixels.
    const auto image =
        paint({2, 2}, {{{0, 0, 1, 2}, gfx::Color(1, 0, 0)}, {{1, 0, 1, 2}, gfx::Color(0, 0, 1)}}, 2);
    // Pixel column 2 is where the blue half starts. Read as points, this rectangle would begin at
    // the right edge of the 2 x 2 point image and find nothing.
    const auto right = ravo::imageAtRect(image, {2, 1, 2, 2});
    ASSERT_TRUE(right);
    EXPECT_EQ(right->pixelWidth(), 2);
    EXPECT_EQ(right->pixelHeight(), 2);
    EXPECT_EQ(right->scale(), 1.0);
    EXPECT_EQ(right->rgbaAt(0, 0), kBlue);

    EXPECT_FALSE(ravo::imageAtRect(image, {1, 1, 0, 2}));
    EXPECT_FALSE(ravo::imageAtRect(image, {10, 10, 2, 2}));
    EXPECT_FALSE(ravo::imageAtRect(nullptr, {0, 0, 1, 1}));
}

TEST_F(ImageConversionTest, ScaleAndCropKeepsTheCentre) {
    for (bool vertical : {false, true}) {
        // The larger of the two factors is used so that the target is filled: 100/200 and 100/100
        // give 1, and the 100 points left over are cut evenly, 50 from each end.
        const gfx::Size size = vertical ? gfx::Size{100, 200} : gfx::Size{200, 100};
        const auto result =
            ravo::imageByScalingAndCroppingForSourceImage(threeBands(size, vertical), {100, 100});
        ASSERT_TRUE(result);
        EXPECT_EQ(result->size(), (gfx::Size{100, 100}));
        // Drawn at (-50, 0) or (0, -50) unscaled: only the green middle band shows, edge to edge.
        for (auto [x, y] : {std::pair{0, 0}, {99, 99}, {0, 99}, {99, 0}, {50, 50}}) {
            EXPECT_EQ(result->rgbaAt(x, y), kGreen) << vertical << " " << x << "," << y;
        }
    }
    // Equal sizes draw unscaled at the origin.
    const auto same =
        ravo::imageByScalingAndCroppingForSourceImage(threeBands({100, 100}, false), {100, 100});
    ASSERT_TRUE(same);
    // Red and blue at the two ends show that nothing was cropped.
    EXPECT_EQ(same->rgbaAt(0, 0), kRed);
    EXPECT_EQ(same->rgbaAt(99, 0), kBlue);
    // Scaled up to fill: a 20 x 10 source into 40 x 40 is drawn 80 x 40 at (-20, 0).
    const auto up = ravo::imageByScalingAndCroppingForSourceImage(threeBands({20, 10}, false), {40, 40});
    ASSERT_TRUE(up);
    // The factor is the larger of 40/20 and 40/10, so 4. Column 3 shows source x (3 + 20) / 4 =
    // 5.75 and column 36 shows 14, both in the middle band. The samples stay off the outermost
    // columns, where enlarging can blend in a neighbouring band.
    EXPECT_EQ(up->rgbaAt(3, 20), kGreen);
    EXPECT_EQ(up->rgbaAt(36, 20), kGreen);

    // Checked before the failing call, so the message found afterwards can only come from the zero
    // target size.
    EXPECT_FALSE(logs().contains(sys::LogStream::System, "could not scale image"));
    EXPECT_FALSE(ravo::imageByScalingAndCroppingForSourceImage(threeBands({20, 10}, false), {0, 0}));
    EXPECT_TRUE(logs().contains(sys::LogStream::System, "could not scale image"));
}

TEST_F(ImageConversionTest, StretchingAndWidthBasedScaling) {
    const auto source = threeBands({200, 100}, false);
    // Only the width of the target counts: 100/200 halves the picture, so the height becomes 50
    // and the 500 is ignored.
    const auto simple = ravo::imageWithImageSimple(source, {100, 500});
    ASSERT_TRUE(simple);
    EXPECT_EQ(simple->size(), (gfx::Size{100, 50}));
    EXPECT_EQ(simple->rgbaAt(5, 25), kRed);

    const auto twoX = paint({2, 2}, {{{0, 0, 2, 2}, gfx::Color(0, 0, 1)}}, 2);
    // Both functions stretch to the exact size without keeping the proportions, and the size is
    // taken as pixels at scale 1 although the source has scale 2.
    for (const auto& stretched : {ravo::shrinkImage(twoX, {3, 5}), ravo::imageWithImage(twoX, {3, 5})}) {
        ASSERT_TRUE(stretched);
        EXPECT_EQ(stretched->scale(), 1.0);
        EXPECT_EQ(stretched->pixelWidth(), 3);
        EXPECT_EQ(stretched->pixelHeight(), 5);
        EXPECT_EQ(stretched->rgbaAt(2, 4), kBlue);
    }
    EXPECT_FALSE(ravo::shrinkImage(nullptr, {3, 5}));
}

TEST_F(ImageConversionTest, TintKeepsTheShapeAtTheScreenScale) {
    // Three areas with different alpha: the left half is opaque, the upper right quarter half
    // transparent and the lower right quarter empty. At scale 2 each point covers 2 x 2 pixels, so
    // these are sampled at (0, 3), (3, 0) and (3, 3).
    const auto shape =
        paint({2, 2}, {{{0, 0, 1, 2}, gfx::Color(0, 0, 0)}, {{1, 0, 1, 1}, gfx::Color(0, 0, 0, 0.5)}});
    const auto tinted = ravo::imageWithTintColor(shape, gfx::Color(1, 0, 0));
    ASSERT_TRUE(tinted);
    EXPECT_EQ(tinted->scale(), 2.0);
    EXPECT_EQ(tinted->size(), (gfx::Size{2, 2}));
    EXPECT_EQ(tinted->rgbaAt(0, 3), kRed);
    EXPECT_EQ(tinted->rgbaAt(3, 3) & 0xFF, 0u);
    const std::uint32_t half = tinted->rgbaAt(3, 0);
    // The tint stays full red and only the alpha is halved. 0.5 of 255 is 127.5, hence the
    // tolerance of 1.
    EXPECT_EQ(half >> 8, 0xFF0000u);
    EXPECT_NEAR(static_cast<double>(half & 0xFF), 128, 1);
}

TEST_F(ImageConversionTest, ResizableVariants) {
    const auto image = paint({50, 50}, {{{0, 0, 50, 50}, gfx::Color(0, 1, 0)}});
    const auto resizable = ravo::resizableWithImage(image);
    ASSERT_TRUE(resizable);
    EXPECT_EQ(resizable->capInsets(), (gfx::EdgeInsets{20, 20, 20, 20}));
    EXPECT_EQ(resizable->resizingMode(), gfx::ResizingMode::Tile);

    const gfx::EdgeInsets insets{3, 4, 5, 6};
    // From 6.0 on the image stretches, in 5.x it tiles, and at 4.3 the view gets its frame but no
    // image. "10.2" guards against comparing versions as text, where it would sort before "5" and
    // end up without an image.
    const struct {
        const char* version;
        bool shown;
        gfx::ResizingMode mode;
    } cases[] = {{"10.2", true, gfx::ResizingMode::Stretch},
                 {"6.0", true, gfx::ResizingMode::Stretch},
                 {"5.1.1", true, gfx::ResizingMode::Tile},
                 {"4.3", false, gfx::ResizingMode::Tile}};
    for (const auto& c : cases) {
        setSystemVersion(c.version);
        const auto view = ravo::imageViewWithFrame(image, {10, 20, 30, 40}, insets);
        EXPECT_EQ(view->frame(), (gfx::Rect{10, 20, 30, 40})) << c.version;
        // Must stop the test on a mismatch, because the checks below dereference the image.
        ASSERT_EQ(view->image() != nullptr, c.shown) << c.version;
        if (c.shown) {
            EXPECT_EQ(view->image()->capInsets(), insets);
            EXPECT_EQ(view->image()->resizingMode(), c.mode) << c.version;
        }
    }
}

TEST_F(ImageConversionTest, ImageFromColourAndFromHexText) {
    const auto filled = ravo::imageWithColor(gfx::Color(0, 0, 1), {3, 2});
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->pixelWidth(), 3);
    EXPECT_EQ(filled->pixelHeight(), 2);
    EXPECT_EQ(filled->rgbaAt(2, 1), kBlue);

    const auto png = filled->pngData();
    ASSERT_TRUE(png);
    // A round trip through PNG bytes written as upper-case hex digits.
    const auto decoded = ravo::imageWithHextring(crypto::hexString(*png, crypto::HexCase::Upper));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->size(), (gfx::Size{3, 2}));
    EXPECT_EQ(decoded->rgbaAt(0, 0), kBlue);

    // In turn: no digits, bytes that are no image, an odd number of digits, and characters that
    // are not hex.
    for (const char* bad : {"", "0011", "89504e4", "zz"}) EXPECT_FALSE(ravo::imageWithHextring(bad)) << bad;
}

TEST_F(ImageConversionTest, BoxBlurLevelChoosesTheBox) {
    const auto image = paint({12, 10}, {{{4, 3, 4, 4}, gfx::Color(1, 0, 0)}});
    // Levels above 0.1 and up to 2.0 give an odd box: take n = level x 100 without its fraction,
    // then subtract 1 if n is even and 2 if it is odd. So 0.11 gives 11 and a box of 9, and 2.0
    // gives 200 and 199. Levels outside that range, NaN included, count as 0.5: 50 gives 49.
    const struct {
        double level;
        int box;
    } cases[] = {{0.5, 49},      {0.1, 49},  {2.01, 49},
                 {0.11, 9},      {2.0, 199}, {0.15, 13},
                 {0.1000001, 9}, {-1, 49},   {std::numeric_limits<double>::quiet_NaN(), 49}};
    for (const auto& c : cases) {
        // The log is compared as a whole, so a line from the previous level would fail the check.
        logs().clear();
        const auto blurred = ravo::blurryImage(image, c.level);
        ASSERT_TRUE(blurred) << c.level;
        EXPECT_EQ(logs().lines(sys::LogStream::System),
                  std::vector<std::string>{"boxSize:" + std::to_string(c.box)});
        // Three passes of that box, edges extended.
        const auto reference = gfx::ImageOps::boxBlurred(*image, c.box);
        EXPECT_EQ(gfx::ImageOps::bitmapOf(*blurred), gfx::ImageOps::bitmapOf(*reference)) << c.level;
    }
}

TEST_F(ImageConversionTest, BoxBlurSpreadsAndKeepsTheSize) {
    const auto image = paint({12, 10}, {{{4, 3, 4, 4}, gfx::Color(1, 0, 0)}}, 2);
    // Level 0.11 means a box of 9, which reaches 4 pixels per pass and 12 in three. The square
    // starts at pixel (8, 6), so its colour gets as far as the corner.
    const auto blurred = ravo::blurryImage(image, 0.11);
    ASSERT_TRUE(blurred);
    EXPECT_EQ(blurred->scale(), 1.0);
    EXPECT_EQ(blurred->pixelWidth(), 24);
    EXPECT_EQ(blurred->pixelHeight(), 20);
    // The red square is spread: its centre is no longer fully opaque, a corner gains colour.
    EXPECT_LT(blurred->rgbaAt(12, 10) & 0xFF, 0xFFu);
    EXPECT_GT(blurred->rgbaAt(0, 0) & 0xFF, 0u);
    EXPECT_FALSE(ravo::blurryImage(nullptr, 0.5));
}

TEST_F(ImageConversionTest, GaussianBlurCoversTheGrownExtent) {
    const auto image = paint({4, 4}, {{{1, 1, 2, 2}, gfx::Color(0, 0, 1)}}, 2);
    // The margin on each side is three times the radius, rounded up: radius 2 adds 6, radius 0.5
    // adds 2 for 1.5. Zero and negative radii add none, which leaves the 8 pixels of the source.
    const struct {
        double radius;
        int side;
    } cases[] = {{2, 8 + 2 * 6}, {0.5, 8 + 2 * 2}, {0, 8}, {-3, 8}};
    for (const auto& c : cases) {
        const auto blurred = ravo::applyBlurRadius(c.radius, image);
        ASSERT_TRUE(blurred) << c.radius;
        EXPECT_EQ(blurred->scale(), 1.0);
        EXPECT_EQ(blurred->pixelWidth(), c.side) << c.radius;
        EXPECT_EQ(blurred->pixelHeight(), c.side) << c.radius;
    }
    const auto blurred = ravo::applyBlurRadius(2, image);
    // With a margin of 6 the blue square covers pixels 8 to 11, so (7, 7) lies just outside it and
    // (10, 10) inside.
    EXPECT_GT(blurred->rgbaAt(7, 7) & 0xFF, 0u);  // the margin takes some of the colour
    EXPECT_LT(blurred->rgbaAt(10, 10) & 0xFF, 0xFFu);
    EXPECT_FALSE(ravo::applyBlurRadius(2, nullptr));
}

}  // namespace
