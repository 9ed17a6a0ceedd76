/*
 * Takes images through a full circle: pixels drawn on a Canvas are encoded as PNG or JPEG, decoded
 * again and read back one by one. Other tests derive variants of an image and compare them with
 * their source, or hand the decoder bytes it must refuse. The ImageNamedTest fixture writes small
 * PNG files to a temporary directory and makes that the bundle root, so that lookup by name runs
 * against known files. Lookup also depends on the screen scale, which is set before each call.
 */
#include <gtest/gtest.h>

#include "gfx/Canvas.h"
#include "gfx/Image.h"
#include "support/PlatformTest.h"
#include "sys/Bundle.h"
#include "sys/Device.h"

namespace {

using gfx::Canvas;
using gfx::Color;
using gfx::Image;
using gfx::Rect;

// 3 x 2 pixels: opaque red, half-transparent green, clear; opaque blue bottom row.
std::shared_ptr<Image> sample() {
    // At scale 1 a point is a pixel. The rectangles leave (2, 0) unpainted, which is the clear
    // pixel.
    Canvas c({3, 2}, 1);
    c.fillRect(Rect(0, 0, 1, 1), Color::redColor());
    c.fillRect(Rect(1, 0, 1, 1), Color(0, 1, 0, 0.5));
    c.fillRect(Rect(0, 1, 3, 1), Color::blueColor());
    return c.makeImage();
}

TEST(ImageTest, PngKeepsEveryPixelAndTheScaleIsTheCallers) {
    auto png = sample()->pngData();
    ASSERT_TRUE(png);
    // The scale comes from this argument, not from the PNG: 3 x 2 pixels at 2 make 1.5 x 1 points.
    auto back = Image::fromData(*png, 2);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixelWidth(), 3);
    EXPECT_EQ(back->pixelHeight(), 2);
    EXPECT_EQ(back->size(), (gfx::Size{1.5, 1}));
    // Three pixels of four bytes need 12; a row may be longer through padding.
    EXPECT_GE(back->bytesPerRow(), 12);
    EXPECT_EQ(back->rgbaAt(0, 0), 0xFF0000FFu);
    // Red is the top byte and alpha the lowest. Green reads as a full 0xFF beside alpha 0x80, so
    // the colour is not multiplied by its alpha.
    EXPECT_EQ(back->rgbaAt(1, 0), 0x00FF0080u);
    EXPECT_EQ(back->rgbaAt(2, 0), 0u);
    EXPECT_EQ(back->rgbaAt(2, 1), 0x0000FFFFu);
    // Coordinates outside the picture read as 0 instead of failing.
    EXPECT_EQ(back->rgbaAt(3, 0), 0u);
    EXPECT_EQ(back->rgbaAt(-1, 0), 0u);
    EXPECT_EQ(back->orientation(), gfx::ImageOrientation::Up);
}

TEST(ImageTest, JpegAtLowAndMediumQuality) {
    Canvas c({64, 64}, 1, true);
    // The overlapping ellipses give the encoder edges and colour steps, so that the quality
    // setting shows in the byte count.
    for (int i = 0; i < 16; ++i)
        c.fillEllipse(Rect(i * 3, i * 2, 20, 30), Color(i / 16.0, 0.3, 1 - i / 16.0));
    auto image = c.makeImage();
    auto low = image->jpegData(0.2), medium = image->jpegData(0.5);
    ASSERT_TRUE(low && medium);
    EXPECT_LT(low->size(), medium->size());
    auto decoded = Image::fromData(*medium);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixelWidth(), 64);
    EXPECT_EQ(decoded->scale(), 1);
    EXPECT_EQ(decoded->rgbaAt(10, 10) & 0xFF, 0xFFu);  // opaque
}

TEST(ImageTest, BytesThatAreNoImageGiveNone) {
    std::string png = *sample()->pngData();
    std::string jpeg = *sample()->jpegData(0.5);
    // A known signature is not enough: the 8-byte prefix, the half PNG and the signature followed
    // by junk are refused too, and no partly decoded picture comes back.
    const std::string cases[] = {
        "",
        "GIF89a not supported",
        png.substr(0, 8),
        png.substr(0, png.size() / 2),
        jpeg.substr(0, 3),
        jpeg.substr(0, 40),
        std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, '\xff'),
    };
    for (const auto& bytes : cases) EXPECT_FALSE(Image::fromData(bytes)) << bytes.size() << " bytes";
    EXPECT_FALSE(Image::fromFile("/nonexistent/picture.png"));
    // Blank images need a positive size and have an upper limit, which a width of 100000 exceeds.
    EXPECT_FALSE(Image::blank(0, 5));
    EXPECT_FALSE(Image::blank(100000, 5));
}

TEST(ImageTest, VariantsShareThePixels) {
    auto image = Image::blank(4, 4, 2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (gfx::Size{2, 2}));
    EXPECT_EQ(image->rgbaAt(1, 1), 0u);
    // Deriving a variant returns another image and leaves the source's attributes alone, so the
    // calls can be chained.
    auto original = image->withRenderingMode(gfx::RenderingMode::AlwaysOriginal);
    EXPECT_EQ(original->renderingMode(), gfx::RenderingMode::AlwaysOriginal);
    EXPECT_EQ(image->renderingMode(), gfx::RenderingMode::Automatic);
    auto caps = original->resizable({1, 2, 3, 4}, gfx::ResizingMode::Tile);
    EXPECT_TRUE(caps->isResizable());
    EXPECT_FALSE(original->isResizable());
    EXPECT_EQ(caps->capInsets(), (gfx::EdgeInsets{1, 2, 3, 4}));
    EXPECT_EQ(caps->resizingMode(), gfx::ResizingMode::Tile);
    EXPECT_EQ(caps->renderingMode(), gfx::RenderingMode::AlwaysOriginal);
    EXPECT_EQ(caps->pixels(), image->pixels());
}

TEST(ImageTest, StretchableCapsLeaveOnePointToStretch) {
    auto image = Image::blank(20, 8, 2);  // 10 x 4 points
    struct Case {
        double left, top;
        gfx::EdgeInsets caps;  // top, left, bottom, right
    };
    // The right cap is width - left - 1: for left 3 that is 10 - 3 - 1 = 6. A cap of 0 turns
    // stretching off in that direction, so the opposite side is 0 too. Left 20 would give -11,
    // which is held at 0.
    const Case cases[] = {
        {1, 1, {1, 1, 2, 8}},
        {3, 0, {0, 3, 0, 6}},
        {5, 0, {0, 5, 0, 4}},
        {20, 0, {0, 20, 0, 0}},
    };
    for (const auto& c : cases) {
        auto stretchable = image->stretchable(c.left, c.top);
        EXPECT_EQ(stretchable->capInsets(), c.caps) << c.left << "/" << c.top;
        EXPECT_EQ(stretchable->resizingMode(), gfx::ResizingMode::Stretch);
    }
}

class ImageNamedTest : public ravo::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // write() puts its files here, so the directory comes before the first call.
        std::filesystem::create_directories(tempDir() / "images");
        sys::Bundle::setRoot(tempDir());
        // The three widths differ, so pixelWidth() alone tells which file was found.
        write("icon", 10);
        write("icon@2x", 20);
        write("plain", 7);
    }
    void TearDown() override {
        // The root is shared by the whole process; left in place, it would send later lookups to
        // this test's directory.
        sys::Bundle::reset();
        PlatformTest::TearDown();
    }
    void write(const std::string& name, int pixels) {
        // A failed ASSERT leaves only this helper; SetUp() would carry on.
        ASSERT_TRUE(Image::blank(pixels, pixels)->writePNG(tempDir() / "images" / (name + ".png")));
    }
};

TEST_F(ImageNamedTest, FindsTheFileForTheScreen) {
    struct Case {
        const char* name;
        double screenScale;
        int pixels;
        double scale;
    };
    // "icon" on a 2x screen finds icon@2x: 20 pixels at scale 2, 10 points wide. "plain" has no
    // such variant and falls back to its only file at scale 1. A name that spells out @2x keeps
    // scale 2 even on a 1x screen.
    const Case cases[] = {
        {"icon", 2, 20, 2},    {"icon.png", 2, 20, 2}, {"icon", 1, 10, 1},
        {"icon@2x", 1, 20, 2}, {"plain", 2, 7, 1},
    };
    for (const auto& c : cases) {
        sys::DeviceFacts facts;
        facts.scale = c.screenScale;
        // "icon" is asked for at scale 2 and later at 1, so an answer remembered without the
        // screen scale would fail here.
        sys::Device::setFacts(facts);
        auto image = Image::named(c.name);
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->pixelWidth(), c.pixels) << c.name;
        EXPECT_EQ(image->scale(), c.scale) << c.name;
        EXPECT_EQ(image->size().width, c.pixels / c.scale) << c.name;
        EXPECT_EQ(image->resourceName(), c.name);
    }
    EXPECT_FALSE(Image::named(""));
    EXPECT_FALSE(Image::named("missing"));
    // From the images directory this path leads back to the existing icon.png, so the name itself
    // is refused, not a missing file.
    EXPECT_FALSE(Image::named("../images/icon"));
}

}  // namespace
