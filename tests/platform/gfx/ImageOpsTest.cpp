#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "gfx/Canvas.h"
#include "gfx/ImageOps.h"
#include "gfx/RoundedMean.h"

namespace {

using gfx::Bitmap;
using gfx::Canvas;
using gfx::Color;
using gfx::ConvolveResult;
using gfx::Image;
using gfx::ImageOps;
using gfx::Rect;

// Pixel (x, y) of a `w` x `h` image has red x * 10 and blue y * 10, opaque.
std::shared_ptr<Image> gradient(int w, int h) {
    Bitmap b{w, h, w * 4, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t word = 0xFF000000u | (x * 10u) << 16 | (y * 10u);
            std::memcpy(&b.data[(y * w + x) * 4], &word, 4);
        }
    }
    return ImageOps::imageFrom(b);
}

TEST(ImageOpsTest, CropTakesIntegralPixelRectanglesAtScaleOne) {
    auto image = ImageOps::scaled(*gradient(6, 4), {3, 2}, 2);  // 6 x 4 pixels at scale 2
    ASSERT_TRUE(image);
    auto part = ImageOps::crop(*image, Rect(1.5, 1, 2, 2));  // widened to x 1..4
    ASSERT_TRUE(part);
    EXPECT_EQ(part->scale(), 1);
    EXPECT_EQ(part->pixelWidth(), 3);
    EXPECT_EQ(part->pixelHeight(), 2);
    EXPECT_EQ(part->rgbaAt(0, 0), image->rgbaAt(1, 1));
    EXPECT_EQ(part->rgbaAt(2, 1), image->rgbaAt(3, 2));

    auto edge = ImageOps::crop(*image, Rect(4, -3, 10, 5));  // cut to the bitmap
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->pixelWidth(), 2);
    EXPECT_EQ(edge->pixelHeight(), 2);

    for (Rect none : {Rect(6, 0, 2, 2), Rect(0, 0, 0, 3), Rect(-5, -5, 2, 2)}) {
        EXPECT_FALSE(ImageOps::crop(*image, none));
    }
}

// What a view keeps of its drawing: the inked part with the clear pixel round it, at the
// drawing's scale; the drawing itself when the part is most of it; nothing when all is clear.
TEST(ImageOpsTest, InkedKeepsTheDrawnPartWithItsClearBorder) {
    struct Case {
        const char* what;
        Rect fill;      // points, on a 20 x 10 canvas at scale 2
        Rect expected;  // pixels
    };
    const Case cases[] = {
        {"inside", Rect(5, 5, 2, 1), Rect(9, 9, 6, 4)},
        {"at the corner", Rect(0, 0, 1, 1), Rect(0, 0, 3, 3)},
        {"a rule along the bottom", Rect(0, 9.5, 20, 0.5), Rect(0, 18, 40, 2)},
    };
    for (const Case& c : cases) {
        Canvas canvas({20, 10}, 2);
        canvas.fillRect(c.fill, Color::redColor());
        const auto drawn = canvas.makeImage();
        Rect pixels;
        const auto kept = ImageOps::inked(drawn, pixels);
        ASSERT_TRUE(kept) << c.what;
        EXPECT_EQ(pixels, c.expected) << c.what;
        EXPECT_EQ(kept->scale(), 2) << c.what;
        EXPECT_EQ(kept->pixelWidth(), static_cast<int>(c.expected.width())) << c.what;
        for (int y = 0; y < kept->pixelHeight(); ++y) {
            for (int x = 0; x < kept->pixelWidth(); ++x) {
                ASSERT_EQ(kept->rgbaAt(x, y), drawn->rgbaAt(static_cast<int>(c.expected.x()) + x,
                                                          static_cast<int>(c.expected.y()) + y))
                    << c.what << " at " << x << ", " << y;
            }
        }
    }

    Canvas most({20, 10}, 2);
    most.fillRect(Rect(1, 1, 18, 8), Color::redColor());
    const auto drawn = most.makeImage();
    Rect pixels;
    EXPECT_EQ(ImageOps::inked(drawn, pixels), drawn);
    EXPECT_EQ(pixels, Rect(0, 0, 40, 20));

    const auto clear = Canvas({20, 10}, 2).makeImage();
    EXPECT_FALSE(ImageOps::inked(clear, pixels));
    EXPECT_TRUE(pixels.isEmpty());
}

TEST(ImageOpsTest, ScaleAndTint) {
    auto scaled = ImageOps::scaled(*gradient(200, 100), {100, 50});
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->size(), (gfx::Size{100, 50}));

    Canvas shape({2, 1}, 1);
    shape.fillRect(Rect(1, 0, 1, 1), Color(0, 0, 0, 0.5));
    auto tinted = ImageOps::tinted(*shape.makeImage(), Color::redColor(), 2);
    ASSERT_TRUE(tinted);
    EXPECT_EQ(tinted->scale(), 2);
    EXPECT_EQ(tinted->pixelWidth(), 4);
    EXPECT_EQ(tinted->rgbaAt(0, 0), 0u);
    EXPECT_EQ(tinted->rgbaAt(3, 1), 0xFF000080u);
}

// The blurs' rounded mean without division is (sum + divisor / 2) / divisor on both sides of the
// divisor where it changes method: checked where the quotient steps up, for every quotient a box of
// 8-bit samples can reach.
TEST(ImageOpsTest, RoundedMeanIsTheRoundedQuotient) {
    for (const std::uint64_t divisor : {1ULL, 3ULL, 2401ULL, 65535ULL, 65536ULL, 66049ULL, 65535ULL * 65535ULL}) {
        const gfx::detail::RoundedMean mean(divisor);
        for (std::uint64_t q = 1; q <= 255; ++q) {
            const std::uint64_t step = q * divisor - divisor / 2;  // the first sum whose mean is q
            EXPECT_EQ(mean(step - 1), q - 1) << divisor;
            EXPECT_EQ(mean(step), q) << divisor;
        }
        EXPECT_EQ(mean(0), 0) << divisor;
        EXPECT_EQ(mean(255 * divisor), 255) << divisor;
    }
}

// Means worked out by hand: the edges repeat, and halves round up.
TEST(ImageOpsTest, BoxConvolutionMatchesTheMeanWithRepeatedEdges) {
    // One row of five pixels, every channel of pixel x holding row[x].
    const std::vector<std::uint8_t> row = {0, 10, 20, 30, 250};
    Bitmap line{5, 1, 20, {}};
    for (std::uint8_t value : row) line.data.insert(line.data.end(), 4, value);
    struct Case {
        int boxWidth, boxHeight;
        std::vector<std::uint8_t> expected;
    };
    for (const Case& c : std::vector<Case>{{1, 1, {0, 10, 20, 30, 250}},
                                           {3, 1, {3, 10, 20, 100, 177}},
                                           {5, 1, {6, 12, 62, 112, 160}},
                                           {1, 3, {0, 10, 20, 30, 250}}}) {
        Bitmap out;
        ASSERT_EQ(ImageOps::boxConvolve(line, out, c.boxWidth, c.boxHeight), ConvolveResult::Ok);
        for (int x = 0; x < 5; ++x) {
            for (int channel = 0; channel < 4; ++channel)
                EXPECT_EQ(out.data[x * 4 + channel], c.expected[x]) << c.boxWidth << "x" << c.boxHeight << " at " << x;
        }
    }
    // A lone bright pixel in the middle of 3 x 3: every 3 x 3 neighbourhood (edges repeated) holds
    // it once, so every pixel becomes 90 / 9.
    Bitmap spot{3, 3, 12, std::vector<std::uint8_t>(36, 0)};
    for (int channel = 0; channel < 4; ++channel) spot.data[12 + 4 + channel] = 90;
    Bitmap out;
    ASSERT_EQ(ImageOps::boxConvolve(spot, out, 3, 3), ConvolveResult::Ok);
    EXPECT_EQ(out.data, std::vector<std::uint8_t>(36, 10));
}

// A bitmap taller than the box, against the mean worked out pixel by pixel: every row reached on
// the way down (the edges repeated), into a fresh bitmap, a reused one and the source itself.
TEST(ImageOpsTest, BoxConvolutionDownATallBitmapMatchesTheDirectMean) {
    constexpr int kWidth = 3, kHeight = 40;
    Bitmap source{kWidth, kHeight, kWidth * 4, {}};
    for (int i = 0; i < kWidth * kHeight * 4; ++i) source.data.push_back(static_cast<std::uint8_t>((i * 37) % 251));
    auto at = [&](int x, int y, int channel) {
        x = std::clamp(x, 0, kWidth - 1), y = std::clamp(y, 0, kHeight - 1);
        return static_cast<int>(source.data[(y * kWidth + x) * 4 + channel]);
    };
    for (const auto& [boxWidth, boxHeight] : std::vector<std::pair<int, int>>{{1, 7}, {3, 5}, {5, 81}}) {
        std::vector<std::uint8_t> expected;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                for (int channel = 0; channel < 4; ++channel) {
                    int sum = 0;
                    for (int dy = -boxHeight / 2; dy <= boxHeight / 2; ++dy) {
                        for (int dx = -boxWidth / 2; dx <= boxWidth / 2; ++dx) sum += at(x + dx, y + dy, channel);
                    }
                    const int area = boxWidth * boxHeight;
                    expected.push_back(static_cast<std::uint8_t>((sum + area / 2) / area));
                }
            }
        }
        Bitmap fresh, reused = source, inPlace = source;
        ASSERT_EQ(ImageOps::boxConvolve(source, fresh, boxWidth, boxHeight), ConvolveResult::Ok);
        ASSERT_EQ(ImageOps::boxConvolve(source, reused, boxWidth, boxHeight), ConvolveResult::Ok);
        ASSERT_EQ(ImageOps::boxConvolve(inPlace, inPlace, boxWidth, boxHeight), ConvolveResult::Ok);
        EXPECT_EQ(fresh.data, expected) << boxWidth << "x" << boxHeight;
        EXPECT_EQ(reused.data, expected) << boxWidth << "x" << boxHeight;
        EXPECT_EQ(inPlace.data, expected) << boxWidth << "x" << boxHeight;
    }
}

TEST(ImageOpsTest, BoxConvolutionRefusesBadKernelsAndBuffers) {
    Bitmap source = ImageOps::bitmapOf(*gradient(4, 4)), out;
    for (int box : {0, -1, 2, 48, 65537}) {
        EXPECT_EQ(ImageOps::boxConvolve(source, out, box, box), ConvolveResult::InvalidKernelSize) << box;
    }
    Bitmap shortRows = source;
    shortRows.bytesPerRow = 8;
    EXPECT_EQ(ImageOps::boxConvolve(shortRows, out, 3, 3), ConvolveResult::BufferSizeMismatch);
    Bitmap truncated = source;
    truncated.data.resize(10);
    EXPECT_EQ(ImageOps::boxConvolve(truncated, out, 3, 3), ConvolveResult::BufferSizeMismatch);
    EXPECT_FALSE(ImageOps::boxBlurred(*gradient(4, 4), 4));
    EXPECT_FALSE(ImageOps::imageFrom(truncated));
}

TEST(ImageOpsTest, BoxBlurWithABoxLargerThanTheImage) {
    Canvas c({10, 10}, 1);
    c.fillRect(Rect(0, 0, 10, 10), Color::blueColor());
    c.fillRect(Rect(0, 0, 5, 10), Color::redColor());
    auto blurred = ImageOps::boxBlurred(*c.makeImage(), 49);
    ASSERT_TRUE(blurred);
    EXPECT_EQ(blurred->scale(), 1);
    EXPECT_EQ(blurred->pixelWidth(), 10);
    // With the edges repeated the two halves mix, and the left stays the redder.
    std::uint32_t left = blurred->rgbaAt(0, 5), right = blurred->rgbaAt(9, 5);
    EXPECT_GT(left >> 24, right >> 24);
    EXPECT_GT(right >> 24, 0u);
    EXPECT_LT(left >> 24, 0xFFu);
    EXPECT_EQ(left & 0xFF, 0xFFu);
}

TEST(ImageOpsTest, GaussianBlurCoversTheGrownExtent) {
    Canvas c({10, 6}, 1);
    c.fillRect(Rect(0, 0, 10, 6), Color::redColor());
    auto source = c.makeImage();
    auto blurred = ImageOps::gaussianBlurred(*source, 2);
    ASSERT_TRUE(blurred);
    EXPECT_EQ(blurred->pixelWidth(), 10 + 2 * 6);
    EXPECT_EQ(blurred->pixelHeight(), 6 + 2 * 6);
    EXPECT_EQ(blurred->scale(), 1);
    EXPECT_EQ(blurred->rgbaAt(0, 0) & 0xFF, 0u);        // far corner stays clear
    EXPECT_GT(blurred->rgbaAt(4, 9) & 0xFF, 0u);        // colour spread past the source's edge
    EXPECT_EQ(blurred->rgbaAt(11, 9) >> 8, 0xFF0000u);  // still red inside

    for (double none : {0.0, -3.0}) {
        auto same = ImageOps::gaussianBlurred(*source, none);
        ASSERT_TRUE(same);
        EXPECT_EQ(ImageOps::bitmapOf(*same), ImageOps::bitmapOf(*source));
    }
}

}  // namespace
