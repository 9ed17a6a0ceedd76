// Camera JPEGs stored on their side stand upright as photos.
#include <gtest/gtest.h>

#include <fstream>

#include "gfx/Canvas.h"
#include "gfx/ExifOrientation.h"
#include "gfx/Image.h"
#include "support/PlatformTest.h"

namespace {

// An EXIF segment with one orientation entry, in the byte order given.
std::string exifSegment(int orientation, bool bigEndian) {
    std::string tiff = bigEndian ? std::string("MM\0\x2A\0\0\0\x08", 8) : std::string("II\x2A\0\x08\0\0\0", 8);
    auto word16 = [&](int value) {
        const char high = static_cast<char>(value >> 8), low = static_cast<char>(value & 0xFF);
        tiff += bigEndian ? std::string{high, low} : std::string{low, high};
    };
    word16(1);  // one entry
    word16(0x0112);
    word16(3);  // SHORT
    word16(0);  // count, as two words
    word16(1);
    if (!bigEndian) std::swap(tiff[tiff.size() - 4], tiff[tiff.size() - 2]);
    word16(orientation);
    word16(0);
    tiff += std::string(4, '\0');  // no next IFD
    const std::string body = std::string("Exif\0\0", 6) + tiff;
    const std::size_t length = body.size() + 2;
    return std::string("\xFF\xE1", 2) + static_cast<char>(length >> 8) + static_cast<char>(length & 0xFF) + body;
}

// An 853 x 480 JPEG whose left 100 columns are red, the rest blue, tagged with `orientation`.
std::string taggedJpeg(int orientation, bool bigEndian = true) {
    gfx::Canvas canvas({853, 480}, 1, true);
    canvas.fillRect(gfx::Rect(0, 0, 853, 480), gfx::Color(0, 0, 1));
    canvas.fillRect(gfx::Rect(0, 0, 100, 480), gfx::Color(1, 0, 0));
    const std::string plain = *canvas.makeImage()->jpegData(0.9);
    return plain.substr(0, 2) + exifSegment(orientation, bigEndian) + plain.substr(2);
}

bool reddish(std::uint32_t rgba) {
    return (rgba >> 24) > 0xC0 && ((rgba >> 8) & 0xFF) < 0x40;
}

class PhotoOrientationTest : public ravo::test::PlatformTest {
protected:
    std::filesystem::path write(const std::string& bytes) {
        const auto file = tempDir() / "photo.jpg";
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
};

TEST_F(PhotoOrientationTest, TheOrientationIsReadInEitherByteOrderAndIsOneWhenUnreadable) {
    for (const bool bigEndian : {true, false}) {
        for (int orientation = 1; orientation <= 8; ++orientation)
            EXPECT_EQ(gfx::exifOrientation(taggedJpeg(orientation, bigEndian)), orientation) << bigEndian;
    }
    const std::string tagged = taggedJpeg(6);
    for (const std::string& bytes : {std::string(), std::string("\xFF\xD8", 2), tagged.substr(0, 30),
                                     taggedJpeg(9), std::string("\x89PNG\r\n\x1a\n", 8)}) {
        EXPECT_EQ(gfx::exifOrientation(bytes), 1);
    }
}

TEST_F(PhotoOrientationTest, APhotoStandsUpright) {
    const struct {
        int orientation;
        int width, height;
        int redX, redY;  // a pixel of the red band as shown
    } cases[] = {
        {1, 853, 480, 10, 240}, {3, 853, 480, 843, 240},  // half round: the band on the right
        {6, 480, 853, 240, 10},                           // a quarter clockwise: the band on top
        {8, 480, 853, 240, 843},                          // anticlockwise: at the bottom
        {2, 853, 480, 843, 240},                          // mirrored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        const auto photo = gfx::Image::photoFromFile(write(taggedJpeg(c.orientation)));
        ASSERT_TRUE(photo);
        EXPECT_EQ(photo->pixelWidth(), c.width);
        EXPECT_EQ(photo->pixelHeight(), c.height);
        EXPECT_TRUE(reddish(photo->rgbaAt(c.redX, c.redY)));
    }
    // Only photos are turned: the same bytes as a plain picture stay as stored.
    EXPECT_EQ(gfx::Image::fromFile(write(taggedJpeg(6)))->pixelWidth(), 853);
}

}  // namespace
