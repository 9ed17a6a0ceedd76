#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "gfx/Canvas.h"
#include "gfx/ImageOps.h"
#include "gfx/TextLayout.h"

namespace {

using gfx::Bitmap;
using gfx::Canvas;
using gfx::Color;
using gfx::Image;
using gfx::ImageOps;
using gfx::Rect;

constexpr std::uint32_t kRed = 0xFF0000FF, kBlue = 0x0000FFFF, kWhite = 0xFFFFFFFF, kClear = 0;

// A 2 x 2 point image at scale 1: top row red, bottom row blue.
std::shared_ptr<Image> twoRows() {
    Canvas c({2, 2}, 1);
    c.fillRect(Rect(0, 0, 2, 1), Color::redColor());
    c.fillRect(Rect(0, 1, 2, 1), Color::blueColor());
    return c.makeImage();
}

// Half-transparent left column, opaque right column.
std::shared_ptr<Image> alphaMask() {
    Canvas c({2, 1}, 1);
    c.fillRect(Rect(0, 0, 1, 1), Color(0, 0, 0, 0.5));
    c.fillRect(Rect(1, 0, 1, 1), Color::black());
    return c.makeImage();
}

TEST(CanvasTest, DrawsInPointsOnAScaledBitmap) {
    Canvas c({10, 5}, 2);
    c.fillRect(Rect(1, 1, 2, 1), Color::redColor());
    auto image = c.makeImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 20);
    EXPECT_EQ(image->pixelHeight(), 10);
    EXPECT_EQ(image->scale(), 2);
    EXPECT_EQ(image->size(), (gfx::Size{10, 5}));
    EXPECT_EQ(image->rgbaAt(2, 2), kRed);
    EXPECT_EQ(image->rgbaAt(5, 3), kRed);
    EXPECT_EQ(image->rgbaAt(6, 2), kClear);
    EXPECT_EQ(image->rgbaAt(1, 2), kClear);

    EXPECT_EQ(Canvas({3, 3}, 1, true).makeImage()->rgbaAt(1, 1), kWhite);
    EXPECT_FALSE(Canvas({0, 10}, 2).makeImage());
    EXPECT_FALSE(Canvas({100000, 100000}, 2).makeImage());  // never gigabytes
}

TEST(CanvasTest, ABlurSoftensEdgesInsideItsRectangleOnlyAndFollowsTheTransform) {
    Canvas canvas({40, 20}, 2, true);
    canvas.fillRect({0, 0, 20, 20}, gfx::Color::black());
    canvas.save();
    canvas.translate(10, 0);
    canvas.blurRect({0, 0, 20, 10}, 4);  // x 10 to 30 on the canvas, the upper half
    canvas.restore();
    auto image = canvas.makeImage();
    const auto grey = [&](int x, int y) { return (image->rgbaAt(x, y) >> 24) & 0xFF; };
    EXPECT_GT(grey(38, 10), 30u);  // just left of the edge (x 19 points), lightened
    EXPECT_LT(grey(42, 10), 225u);  // just right of it, darkened
    EXPECT_EQ(grey(38, 30), 0u);    // below the rectangle the edge stays sharp
    EXPECT_EQ(grey(42, 30), 255u);
    EXPECT_EQ(grey(10, 10), 0u);    // left of the rectangle nothing moved
    EXPECT_EQ(grey(70, 10), 255u);
}

// The blur against three plain box passes across and down, each channel alone, the edges
// repeated: inside a bitmap, for a radius within the rectangle and one beyond it.
TEST(CanvasTest, ABlurIsThreeBoxPassesWithRepeatedEdges) {
    for (const int radius : {1, 2, 30, 5000}) {
        Canvas canvas({12, 9}, 2);
        for (int i = 0; i < 12; ++i)
            canvas.fillRect({static_cast<double>(i), static_cast<double>(i % 9), 1, 3},
                            Color(i / 12.0, (i % 3) / 3.0, 0.5, 0.25 + i / 24.0));
        const Bitmap before = ImageOps::bitmapOf(*canvas.makeImage());
        canvas.blurRect({2, 1, 8, 6}, radius * 1.5);  // pixels x 4 to 20, y 2 to 14; radius points x 2 / 3 a pass
        const Bitmap after = ImageOps::bitmapOf(*canvas.makeImage());

        // The rectangle's bytes, blurred by hand.
        constexpr int kLeft = 4, kTop = 2, kWidth = 16, kHeight = 12;
        auto offset = [&](int x, int y) { return static_cast<std::size_t>(y * before.bytesPerRow + x * 4); };
        std::vector<std::uint8_t> box;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                for (int b = 0; b < 4; ++b) box.push_back(before.data[offset(kLeft + x, kTop + y) + b]);
            }
        }
        auto pass = [&](int count, int lines, auto index) {
            const int window = 2 * radius + 1;
            for (int line = 0; line < lines; ++line) {
                for (int b = 0; b < 4; ++b) {
                    std::vector<int> in;
                    for (int i = 0; i < count; ++i) in.push_back(box[index(line, i) * 4 + b]);
                    for (int i = 0; i < count; ++i) {
                        int sum = 0;
                        for (int d = -radius; d <= radius; ++d) sum += in[std::clamp(i + d, 0, count - 1)];
                        box[index(line, i) * 4 + b] = static_cast<std::uint8_t>((sum + window / 2) / window);
                    }
                }
            }
        };
        for (int round = 0; round < 3; ++round) {
            pass(kWidth, kHeight, [&](int y, int x) { return static_cast<std::size_t>(y * kWidth + x); });
            pass(kHeight, kWidth, [&](int x, int y) { return static_cast<std::size_t>(y * kWidth + x); });
        }
        Bitmap expected = before;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                for (int b = 0; b < 4; ++b)
                    expected.data[offset(kLeft + x, kTop + y) + b] = box[(static_cast<std::size_t>(y) * kWidth + x) * 4 + b];
            }
        }
        EXPECT_EQ(after.data, expected.data) << "radius " << radius;
    }
}

// A canvas kept from frame to frame (the screen's) blurs as a fresh one would, whether what lies
// in the rectangle is what it blurred before, changed by one pixel, moved to another place or one
// of more bands than it remembers.
TEST(CanvasTest, ABlurOnAKeptCanvasMatchesAFreshOne) {
    auto paint = [](Canvas& canvas, int seed) {
        canvas.clear();
        for (int i = 0; i < 12; ++i)
            canvas.fillRect({static_cast<double>(i * 3), static_cast<double>(i * 7 % 20), 3, 5},
                            Color(i / 12.0, 0.3, seed == 2 ? 0.9 : 0.2, 1));
        if (seed == 1) canvas.fillRect({4, 4, 0.5, 0.5}, Color::redColor());  // one pixel apart from 0
    };
    const Rect top(0, 0, 36, 6), lower(0, 10, 36, 6), narrow(5, 3, 20, 12), small(2, 2, 8, 8);
    const std::vector<std::pair<int, Rect>> frames = {{0, top},   {0, top},    {1, top},   {0, top},
                                                      {0, lower}, {0, narrow}, {2, small}, {0, top},
                                                      {0, narrow}, {0, narrow}};
    Canvas kept({36, 24}, 2, true);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto& [seed, rect] = frames[i];
        Canvas fresh({36, 24}, 2, true);
        for (Canvas* canvas : {&kept, &fresh}) {
            paint(*canvas, seed);
            canvas->blurRect(rect, 6);
        }
        EXPECT_EQ(ImageOps::bitmapOf(*kept.makeImage()).data, ImageOps::bitmapOf(*fresh.makeImage()).data)
            << "frame " << i;
    }
}

// The picture taken keeps what was drawn; the canvas, emptied, draws nowhere after.
TEST(CanvasTest, ATakenImageKeepsThePictureAndLeavesTheCanvasEmpty) {
    Canvas canvas({4, 2}, 2);
    canvas.fillRect({0, 0, 2, 2}, Color::redColor());
    const auto taken = canvas.takeImage();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->pixelWidth(), 8);
    EXPECT_EQ(taken->scale(), 2);
    canvas.fillRect({0, 0, 4, 2}, Color::blueColor());
    EXPECT_EQ(taken->rgbaAt(1, 1), kRed);
    EXPECT_EQ(taken->rgbaAt(6, 1), kClear);
    EXPECT_FALSE(canvas.makeImage());
    EXPECT_FALSE(canvas.takeImage());
}

TEST(CanvasTest, ShapesCoverTheirArea) {
    Canvas c({30, 20}, 1);
    c.fillEllipse(Rect(0, 0, 20, 20), Color::redColor());
    c.fillPolygon({{22, 19}, {26, 19}, {22, 15}}, Color::blueColor());
    auto image = c.makeImage();
    EXPECT_EQ(image->rgbaAt(10, 10), kRed);
    EXPECT_EQ(image->rgbaAt(19, 0), kClear);  // ellipse corners stay transparent
    EXPECT_EQ(image->rgbaAt(0, 19), kClear);
    EXPECT_EQ(image->rgbaAt(23, 18), kBlue);
    EXPECT_EQ(image->rgbaAt(25, 15), kClear);
}

TEST(CanvasTest, ImagesStretchIntoRectanglesWithNegativeOrigins) {
    auto source = twoRows();
    Canvas c({4, 4}, 1);
    // Only the lower, blue half of the stretched image lands on the canvas (its top row
    // blended with the red by the filtering).
    c.drawImage(*source, Rect(0, -4, 4, 8));
    auto image = c.makeImage();
    EXPECT_EQ(image->rgbaAt(0, 3), kBlue);
    EXPECT_EQ(image->rgbaAt(3, 2), kBlue);
    EXPECT_GT(image->rgbaAt(0, 0) & 0xFF00, (image->rgbaAt(0, 0) >> 16) & 0xFF00);

    Canvas half({2, 2}, 1);
    half.drawImage(*source, Rect(0, 0, 2, 2), 0.5);
    EXPECT_EQ(half.makeImage()->rgbaAt(0, 0), 0xFF000080);
}

TEST(CanvasTest, DestinationInKeepsTheColourWhereTheMaskHasAlpha) {
    auto mask = alphaMask();
    Canvas c({2, 1}, 1);
    c.fillRect(Rect(0, 0, 2, 1), Color::redColor());
    c.maskWith(*mask, Rect(0, 0, 2, 1));
    auto image = c.makeImage();
    EXPECT_EQ(image->rgbaAt(0, 0), 0xFF000080);
    EXPECT_EQ(image->rgbaAt(1, 0), kRed);
}

TEST(CanvasTest, MaskClipsTrimLaterDrawingUntilRestored) {
    auto mask = alphaMask();
    Canvas c({4, 1}, 1);
    c.save();
    c.clipToMask(*mask, Rect(0, 0, 2, 1));
    c.fillRect(Rect(0, 0, 4, 1), Color::redColor());
    c.restore();
    c.fillRect(Rect(3, 0, 1, 1), Color::blueColor());
    auto image = c.makeImage();
    EXPECT_EQ(image->rgbaAt(0, 0), 0xFF000080);
    EXPECT_EQ(image->rgbaAt(1, 0), kRed);
    EXPECT_EQ(image->rgbaAt(2, 0), kClear);  // outside the mask's rectangle
    EXPECT_EQ(image->rgbaAt(3, 0), kBlue);   // drawn after the restore
    c.restore();                             // unbalanced: ignored
    c.endLayer();
}

TEST(CanvasTest, LayersCompositeAtTheirAlphaOnce) {
    Canvas c({2, 1}, 1);
    c.beginLayer(0.5);
    c.fillRect(Rect(0, 0, 2, 1), Color::redColor());
    c.fillRect(Rect(0, 0, 1, 1), Color::blueColor());  // overlaps inside the layer: no blending through
    c.endLayer();
    auto image = c.makeImage();
    EXPECT_EQ(image->rgbaAt(0, 0), 0x0000FF80);
    EXPECT_EQ(image->rgbaAt(1, 0), 0xFF000080);

    // A mask clip made outside a layer trims the layer once, not each drawing inside it too.
    auto mask = alphaMask();
    Canvas m({2, 1}, 1);
    m.clipToMask(*mask, Rect(0, 0, 2, 1));
    m.beginLayer(1);
    m.fillRect(Rect(0, 0, 2, 1), Color::redColor());
    m.endLayer();
    EXPECT_EQ(m.makeImage()->rgbaAt(0, 0), 0xFF000080);
}

TEST(CanvasTest, HairlinesAreOneDevicePixel) {
    Canvas c({10, 10}, 2);
    c.hairline({0, 5}, {10, 5}, Color::redColor());
    auto image = c.makeImage();
    int covered = 0;
    for (int y = 0; y < 20; ++y) covered += image->rgbaAt(4, y) != kClear;
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(image->rgbaAt(4, 10), kRed);

    Canvas s({10, 10}, 2);
    s.strokeLine({0, 5}, {10, 5}, Color::redColor(), 1);
    auto stroked = s.makeImage();
    EXPECT_EQ(stroked->rgbaAt(4, 9), kRed);
    EXPECT_EQ(stroked->rgbaAt(4, 10), kRed);
}

TEST(CanvasTest, ResizableImagesKeepTheirCaps) {
    // 3 x 3 image: a red frame of one pixel around a blue centre.
    Canvas src({3, 3}, 1);
    src.fillRect(Rect(0, 0, 3, 3), Color::redColor());
    src.fillRect(Rect(1, 1, 1, 1), Color::blueColor());
    auto framed = src.makeImage()->resizable({1, 1, 1, 1}, gfx::ResizingMode::Stretch);
    Canvas c({10, 6}, 1);
    c.drawImage(*framed, Rect(0, 0, 10, 6));
    auto image = c.makeImage();
    EXPECT_EQ(image->rgbaAt(0, 0), kRed);
    EXPECT_EQ(image->rgbaAt(9, 5), kRed);
    EXPECT_EQ(image->rgbaAt(5, 0), kRed);
    EXPECT_EQ(image->rgbaAt(1, 1), kBlue);
    EXPECT_EQ(image->rgbaAt(8, 4), kBlue);
}

TEST(CanvasTest, TintAndPatternColours) {
    auto mask = alphaMask();
    Canvas c({2, 2}, 1);
    c.drawImageTinted(*mask, Rect(0, 0, 2, 1), Color::blueColor());
    c.fillRect(Rect(0, 1, 2, 1), Color::pattern(twoRows()));  // the tile's second row
    auto image = c.makeImage();
    EXPECT_EQ(image->rgbaAt(0, 0), 0x0000FF80);
    EXPECT_EQ(image->rgbaAt(1, 0), kBlue);
    EXPECT_EQ(image->rgbaAt(0, 1), kBlue);
}

TEST(CanvasTest, NonFiniteInputIsDroppedAndDrawingGoesOn) {
    const double nan = std::nan("");
    Canvas c({2, 2}, 1);
    c.translate(nan, 0);
    c.concat({nan, 0, 0, 1, 0, 0});
    c.fillRect(Rect(nan, 0, 1, 1), Color::redColor());
    c.strokeLine({0, 0}, {INFINITY, 1}, Color::redColor(), nan);
    c.hairline({nan, 0}, {1, 1}, Color::redColor());
    c.fillPolygon({{0, 0}, {nan, 1}, {1, 1}}, Color::redColor());
    c.drawText("x", Rect(nan, nan, 10, 10), gfx::TextStyle(), Color::redColor());
    c.fillRect(Rect(0, 0, 1, 1), Color::blueColor());
    auto image = c.makeImage();
    EXPECT_EQ(image->rgbaAt(0, 0), kBlue);
    EXPECT_EQ(image->rgbaAt(1, 1), kClear);
}

TEST(CanvasTest, AttributedRunsKeepTheirColoursAndAttachments) {
    gfx::Font font = gfx::Font::systemFont(20);
    gfx::TextAttributes red;
    red.foreground = Color::redColor();
    gfx::AttributedString text = gfx::AttributedString::withAttachment(twoRows(), {10, 10});
    text.append("MM", red);
    text.append("MM");
    gfx::TextStyle style;
    style.font = font;
    gfx::Size box = gfx::TextLayout::measure(text, style, {0, 0});
    Canvas c(box, 1);
    c.drawAttributedText(text, Rect({0, 0}, box), style, Color::blueColor());
    auto image = c.makeImage();
    // The attachment sits on the baseline, its lower half blue.
    int baseline = static_cast<int>(font.ascender());
    EXPECT_EQ(image->rgbaAt(5, baseline - 2), kBlue);
    EXPECT_EQ(image->rgbaAt(5, baseline - 8) >> 8, 0xFF0000u);
    int reds = 0, blues = 0;
    for (int y = 0; y < image->pixelHeight(); ++y) {
        for (int x = 12; x < image->pixelWidth(); ++x) {
            reds += image->rgbaAt(x, y) == kRed;
            blues += image->rgbaAt(x, y) == kBlue;
        }
    }
    EXPECT_GT(reds, 20);   // the coloured run
    EXPECT_GT(blues, 20);  // the default colour
}

TEST(CanvasTest, CurrentCanvasIsClearedWhenItGoes) {
    {
        Canvas c({1, 1}, 1);
        Canvas::setCurrent(&c);
        EXPECT_EQ(Canvas::current(), &c);
    }
    EXPECT_EQ(Canvas::current(), nullptr);
}

// The text's ink, drawn in a rectangle of `width` at (10, 10), lies inside the box measured
// for it (placed in that rectangle by the alignment), give or take the point by which glyphs
// may overhang their advance or the ascent.
void expectInkInsideMeasuredBox(const std::string& text, const gfx::TextStyle& style, double width) {
    const double scale = 2;
    gfx::Size box = gfx::TextLayout::measure(text, style, {width, 0});
    double left = 10 + (style.alignment == gfx::TextAlignment::Center ? (width - box.width) / 2 : 0);
    Canvas c({width + 20, box.height + 20}, scale);
    c.drawText(text, Rect(10, 10, width, box.height), style, Color::black());
    auto image = c.makeImage();
    int inked = 0;
    for (int y = 0; y < image->pixelHeight(); ++y) {
        for (int x = 0; x < image->pixelWidth(); ++x) {
            if ((image->rgbaAt(x, y) & 0xFF) == 0) continue;
            ++inked;
            const double slack = 1;
            double px = x / scale, py = y / scale, pixel = 1 / scale;
            ASSERT_TRUE(px + pixel > left - slack && px < left + box.width + slack &&
                        py + pixel > 10 - slack && py < 10 + box.height + slack)
                << text << ": ink at pixel " << x << "," << y << " outside the measured " << box.width
                << " x " << box.height;
        }
    }
    EXPECT_GT(inked, 100);
}

TEST(CanvasTest, DrawnTextStaysInsideTheMeasuredBox) {
    gfx::TextStyle style;
    style.numberOfLines = 0;
    style.font = gfx::Font::systemFont(15);
    expectInkInsideMeasuredBox("Grand Tour 豪华邮轮 jpqy 《丽星》 ¥1,280起", style, 150);
    style.font = gfx::Font::boldSystemFont(18);
    style.alignment = gfx::TextAlignment::Center;
    expectInkInsideMeasuredBox("公主号 Égypte jgy", style, 120);
}

}  // namespace
