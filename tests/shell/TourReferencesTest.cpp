#include "shell/TourReferences.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "gfx/Canvas.h"
#include "gfx/Image.h"
#include "shell/Thumbnail.h"
#include "support/PlatformTest.h"

namespace ravo::shell {
namespace {

namespace fs = std::filesystem;
using gfx::Color;
using gfx::Rect;

// A small screen of the house's kind: a header with its title, rows of text over hairlines, a
// button; each field changes one thing.
struct ScreenParts {
    double shift = 0;  // points, everything
    bool header = true;
    int rows = 3;
    double rowsDown = 0;
    bool button = true;
    bool extraLine = false;
    double titleRight = 0;
};

std::shared_ptr<gfx::Image> draw(const ScreenParts& parts) {
    gfx::Canvas canvas(gfx::Size{375, 667}, 2, true);
    canvas.translate(parts.shift, 0);
    gfx::TextStyle style;
    style.font = gfx::Font::systemFont(15);
    if (parts.header) {
        // Wider than the screen, so a shift uncovers no edge.
        canvas.fillRect(Rect(-10, 0, 395, 64), Color::fromRGB255(59, 165, 204));
        canvas.drawText("我的订单", Rect(140 + parts.titleRight, 30, 120, 24), style, Color::whiteColor());
    }
    for (int row = 0; row < parts.rows; ++row) {
        const double top = 80 + parts.rowsDown + row * 44;
        canvas.drawText("海南三亚双飞5日游 ¥2,380", Rect(15, top + 12, 300, 20), style, Color::fromRGB255(51, 51, 51));
        canvas.hairline({15, top + 44}, {385, top + 44}, Color::fromRGB255(221, 221, 221));
    }
    if (parts.extraLine) canvas.drawText("出发城市：上海", Rect(15, 420, 300, 20), style, Color::black());
    if (parts.button) canvas.fillRoundedRect(Rect(15, 600, 345, 44), 4, Color::fromRGB255(255, 102, 0));
    return canvas.makeImage();
}

class TourReferencesTest : public test::PlatformTest {};

// What the tolerance lets pass (anti-aliasing: the whole screen a pixel over) and what it catches
// (a header, a row, a button, a line of text that appears, moves or disappears).
TEST_F(TourReferencesTest, TheToleranceIgnoresAntiAliasingButNotAScreensParts) {
    struct Case {
        const char* what;
        ScreenParts parts;
        bool differs;
    };
    const Case cases[] = {
        {"the same screen", {}, false},
        {"a pixel to the right", {.shift = 0.5}, false},
        {"the header gone", {.header = false}, true},
        {"a row more", {.rows = 4}, true},
        {"a row less", {.rows = 2}, true},
        {"the rows a row down", {.rowsDown = 44}, true},
        {"the button gone", {.button = false}, true},
        {"a line of text more", {.extraLine = true}, true},
        {"the title moved", {.titleRight = 40}, true},
    };
    const Thumbnail reference = Thumbnail::of(*draw({}));
    for (const auto& c : cases) {
        const auto areas = reference.differences(Thumbnail::of(*draw(c.parts)));
        EXPECT_EQ(!areas.empty(), c.differs) << c.what;
    }
}

// A run's pictures against the references: a changed one is named with where it changed and gets
// its sheet, a new one and a reference with no picture are changes too; once accepted, all match.
TEST_F(TourReferencesTest, AChangedPictureIsNamedAndShownUntilAccepted) {
    const fs::path run = tempDir() / "run";
    const fs::path folder = tempDir() / "references";
    fs::create_directories(run);
    ASSERT_TRUE(draw({})->writePNG(run / "00-start.png"));
    ASSERT_TRUE(draw({})->writePNG(run / "01-list.png"));
    const TourReferences references(folder);
    const std::vector<std::string> pictures = {"00-start.png", "01-list.png"};
    std::string error;
    ASSERT_TRUE(references.accept(run, references.compare(run, pictures), error)) << error;
    EXPECT_TRUE(references.compare(run, pictures).empty());
    EXPECT_LT(fs::file_size(folder / "01-list.png"), 8000u);

    ASSERT_TRUE(draw({.header = false})->writePNG(run / "01-list.png"));
    ASSERT_TRUE(draw({})->writePNG(run / "02-new.png"));
    const auto changes = references.compare(run, {"01-list.png", "02-new.png"});
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].picture, "01-list.png");
    EXPECT_EQ(changes[0].kind, TourReferences::Kind::Differs);
    // The header's band, 64 points high at scale 2, in blocks of 8 pixels.
    ASSERT_EQ(changes[0].areas.size(), 1u);
    EXPECT_EQ(changes[0].areas[0].y, 0);
    EXPECT_EQ(changes[0].areas[0].height, 16);
    EXPECT_EQ(TourReferences::describe(changes[0]), "01-list.png differs from its reference at 752x128+0+0 (pixels)");
    EXPECT_EQ(changes[1].kind, TourReferences::Kind::New);
    EXPECT_EQ(changes[2].picture, "00-start.png");
    EXPECT_EQ(changes[2].kind, TourReferences::Kind::Gone);

    const fs::path sheet = references.writeSheet(run, changes[0]);
    EXPECT_EQ(sheet, run / "01-list.before-after.png");
    const auto image = gfx::Image::fromFile(sheet);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 2 * 750 + 24);
    EXPECT_EQ(image->rgbaAt(750 + 24 - 2, 100), 0xFF0000FFu);  // the area framed on the new picture

    ASSERT_TRUE(references.accept(run, changes, error)) << error;
    EXPECT_TRUE(references.compare(run, {"01-list.png", "02-new.png"}).empty());
    EXPECT_FALSE(fs::exists(folder / "00-start.png"));
}

TEST_F(TourReferencesTest, ARunWithAPictureMissingIsNotTaken) {
    const fs::path folder = tempDir() / "references";
    const TourReferences references(folder);
    const auto changes = references.compare(tempDir(), {"00-start.png"});
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].kind, TourReferences::Kind::Missing);
    std::string error;
    EXPECT_FALSE(references.accept(tempDir(), changes, error));
    EXPECT_NE(error.find("00-start.png"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder));
}

}  // namespace
}  // namespace ravo::shell
