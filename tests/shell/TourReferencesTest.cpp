#include "shell/TourReferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

// The texts a run shows beside a picture, one quoted a line as the player writes them.
void writeTexts(const fs::path& file, const std::vector<std::string>& texts) {
    std::ofstream out(file);
    for (const auto& text : texts) out << '"' << text << "\"\n";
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
// its sheet, a new one and a reference with no picture are changes too (with their texts); once
// accepted, all match.
TEST_F(TourReferencesTest, AChangedPictureIsNamedAndShownUntilAccepted) {
    const fs::path run = tempDir() / "run";
    const fs::path folder = tempDir() / "references";
    fs::create_directories(run);
    for (const char* name : {"00-start", "01-list", "02-new"})
        writeTexts(run / (name + std::string(".texts.txt")), {"我的订单"});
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
    std::vector<std::pair<std::string, TourReferences::Kind>> named;
    for (const auto& change : changes) named.emplace_back(change.file, change.kind);
    using Kind = TourReferences::Kind;
    EXPECT_EQ(named, (std::vector<std::pair<std::string, Kind>>{{"01-list.png", Kind::Differs},
                                                                {"02-new.png", Kind::New},
                                                                {"02-new.texts.txt", Kind::New},
                                                                {"00-start.png", Kind::Gone},
                                                                {"00-start.texts.txt", Kind::Gone}}));
    ASSERT_EQ(changes.size(), 5u);
    // The header's band, 64 points high at scale 2, in blocks of 8 pixels.
    ASSERT_EQ(changes[0].areas.size(), 1u);
    EXPECT_EQ(changes[0].areas[0].y, 0);
    EXPECT_EQ(changes[0].areas[0].height, 16);
    EXPECT_EQ(TourReferences::describe(changes[0]), "01-list.png differs from its reference at 752x128+0+0 (pixels)");
    EXPECT_EQ(TourReferences::describe(changes[2]), "02-new.texts.txt has no reference\n    + \"我的订单\"");

    const fs::path sheet = references.writeSheet(run, changes[0]);
    EXPECT_EQ(sheet, run / "01-list.before-after.png");
    const auto image = gfx::Image::fromFile(sheet);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 2 * 750 + 24);
    EXPECT_EQ(image->rgbaAt(750 + 24 - 2, 100), 0xFF0000FFu);  // the area framed on the new picture
    EXPECT_TRUE(references.writeSheet(run, changes[2]).empty());

    ASSERT_TRUE(references.accept(run, changes, error)) << error;
    EXPECT_TRUE(references.compare(run, {"01-list.png", "02-new.png"}).empty());
    EXPECT_FALSE(fs::exists(folder / "00-start.png"));
    EXPECT_FALSE(fs::exists(folder / "00-start.texts.txt"));
}

// Texts are held exactly: one digit of an amount, a text more or a text less is a change that
// says which texts went and came, where the picture's tolerance would let it pass.
TEST_F(TourReferencesTest, AnyTextChangedAddedOrGoneIsAChangeListingIt) {
    const fs::path run = tempDir() / "run";
    const fs::path folder = tempDir() / "references";
    fs::create_directories(run);
    ASSERT_TRUE(draw({})->writePNG(run / "01-order.png"));
    writeTexts(run / "01-order.texts.txt", {"订单详情", "¥14307.00", "立即支付"});
    const TourReferences references(folder);
    std::string error;
    ASSERT_TRUE(references.accept(run, references.compare(run, {"01-order.png"}), error)) << error;

    struct Case {
        const char* what;
        std::vector<std::string> texts;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a digit changed", {"订单详情", "¥14007.00", "立即支付"}, {"- \"¥14307.00\"", "+ \"¥14007.00\""}},
        {"a text added", {"订单详情", "¥14307.00", "立即支付", "取消订单"}, {"+ \"取消订单\""}},
        {"a text gone", {"订单详情", "立即支付"}, {"- \"¥14307.00\""}},
        {"a space more", {"订单详情 ", "¥14307.00", "立即支付"}, {"- \"订单详情\"", "+ \"订单详情 \""}},
    };
    for (const auto& c : cases) {
        writeTexts(run / "01-order.texts.txt", c.texts);
        const auto changes = references.compare(run, {"01-order.png"});
        ASSERT_EQ(changes.size(), 1u) << c.what;
        EXPECT_EQ(changes[0].file, "01-order.texts.txt") << c.what;
        EXPECT_EQ(changes[0].kind, TourReferences::Kind::Differs) << c.what;
        EXPECT_EQ(changes[0].lines, c.lines) << c.what;
        std::string described = "01-order.texts.txt differs from its reference";
        for (const auto& line : c.lines) described += "\n    " + line;
        EXPECT_EQ(TourReferences::describe(changes[0]), described) << c.what;
    }

    ASSERT_TRUE(references.accept(run, references.compare(run, {"01-order.png"}), error)) << error;
    EXPECT_TRUE(references.compare(run, {"01-order.png"}).empty());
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
