/*
 * Holds a run's pictures and texts against a folder of accepted references, reports what changed,
 * draws before-and-after sheets and takes over new references. compare() builds the list of
 * changes that writeSheet(), accept() and describe() then work from, so it comes first. Pictures
 * are reduced to thumbnails before they are compared, while texts are compared line by line. File
 * names tie it together: a picture and its texts share a stem, and each has the same name in the
 * run's folder as in the reference folder.
 */
#include "shell/TourReferences.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <string_view>

#include "gfx/Canvas.h"
#include "gfx/Image.h"
#include "shell/LineDiff.h"

namespace ravo::shell {

namespace fs = std::filesystem;

namespace {

constexpr double kSheetGap = 24;
constexpr double kFrameWidth = 4;
constexpr std::string_view kTextsEnding = ".texts.txt";

bool isTexts(const std::string& file) {
    return file.ends_with(kTextsEnding);
}

// The picture a reference file belongs to: itself, or the one its texts are of.
std::string pictureOf(const std::string& file) {
    // Cut by length, since stem() drops one extension only and would leave "03-typed.texts"
    // instead of "03-typed".
    return isTexts(file) ? file.substr(0, file.size() - kTextsEnding.size()) + ".png" : file;
}

// Nullopt means the file could not be opened. An empty file gives an empty list, so a picture that
// shows no texts is not taken for one whose texts are missing.
std::optional<std::vector<std::string>> readLines(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string sheetName(const std::string& picture) {
    return fs::path(picture).stem().string() + ".before-after.png";
}

// The reference grown back by its block size, one grey square a thumbnail pixel.
void drawThumbnail(gfx::Canvas& canvas, const Thumbnail& thumbnail) {
    constexpr double block = Thumbnail::kBlock;
    for (int y = 0; y < thumbnail.height(); ++y) {
        for (int x = 0; x < thumbnail.width(); ++x)
            canvas.fillRect({x * block, y * block, block, block}, gfx::Color::white(thumbnail.at(x, y) / 255.0));
    }
}

void frameAreas(gfx::Canvas& canvas, const std::vector<Thumbnail::Area>& areas, double left) {
    constexpr double block = Thumbnail::kBlock;
    for (const auto& area : areas) {
        // Just outside the area, so the frame hides nothing that changed.
        constexpr double out = kFrameWidth / 2;
        // The stroke is 4 wide and centred 2 outside the area, so it ends at the area's edge: an
        // area starting at pixel 40 is framed from 36 to 40.
        canvas.strokeRect({left + area.x * block - out, area.y * block - out, area.width * block + 2 * out,
                           area.height * block + 2 * out},
                          gfx::Color::redColor(), kFrameWidth);
    }
}

}  // namespace

std::vector<TourReferences::Change> TourReferences::compare(const fs::path& picturesDir,
                                                            const std::vector<std::string>& pictures) const {
    std::vector<Change> changes;
    for (const auto& picture : pictures) {
        const auto image = gfx::Image::fromFile(picturesDir / picture);
        if (!image) {
            // The texts of a missing picture are not looked at, so it is reported once. Its
            // references do not count as gone either, because its name is still among `pictures`.
            changes.push_back({picture, Kind::Missing, {}, {}});
            continue;
        }
        const Thumbnail now = Thumbnail::of(*image);
        const auto reference = Thumbnail::load(folder_ / picture);
        if (!reference) {
            // With nothing to compare against, the whole picture counts as the changed area, and
            // the sheet frames all of it.
            changes.push_back({picture, Kind::New, {{0, 0, now.width(), now.height()}}, {}});
        } else if (auto areas = reference->differences(now); !areas.empty()) {
            changes.push_back({picture, Kind::Differs, std::move(areas), {}});
        }
        compareTexts(picturesDir, picture, changes);
    }
    const std::set<std::string> taken(pictures.begin(), pictures.end());
    std::error_code ec;
    std::vector<std::string> gone;
    // If the folder cannot be opened, for example before the first accept, `ec` is set and the
    // loop has no entries, so no reference is reported gone.
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        const bool reference = entry.path().extension() == ".png" || isTexts(name);
        // A texts file is looked up by its picture's name, so a picture the tour dropped gives up
        // to two changes, one for the thumbnail and one for its texts. Other files in the folder
        // are ignored.
        if (reference && !taken.contains(pictureOf(name))) gone.push_back(name);
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(gone.begin(), gone.end());
    for (auto& name : gone) changes.push_back({std::move(name), Kind::Gone, {}, {}});
    return changes;
}

void TourReferences::compareTexts(const fs::path& picturesDir, const std::string& picture,
                                  std::vector<Change>& changes) const {
    const std::string texts = textsOf(picture);
    const auto now = readLines(picturesDir / texts);
    if (!now) {
        changes.push_back({texts, Kind::Missing, {}, {}});
    } else if (const auto reference = readLines(folder_ / texts); !reference) {
        // Diffed against an empty list, every line shows as added. The change is reported even
        // when the new file is empty, so that accept() creates its reference.
        changes.push_back({texts, Kind::New, {}, lineDiff({}, *now)});
    } else if (auto lines = lineDiff(*reference, *now); !lines.empty()) {
        changes.push_back({texts, Kind::Differs, {}, std::move(lines)});
    }
}

std::string TourReferences::textsOf(const std::string& picture) {
    return fs::path(picture).stem().string() + std::string(kTextsEnding);
}

fs::path TourReferences::writeSheet(const fs::path& picturesDir, const Change& change) const {
    // Gone and Missing have no new picture to draw, and texts are shown by describe() instead.
    if ((change.kind != Kind::Differs && change.kind != Kind::New) || isTexts(change.file)) return {};
    const auto image = gfx::Image::fromFile(picturesDir / change.file);
    if (!image) return {};
    const gfx::Size size(image->pixelWidth(), image->pixelHeight());
    // Reference on the left, new picture on the right: for a picture 100 pixels wide the sheet is
    // 224 wide and the right half starts at 124.
    gfx::Canvas canvas(gfx::Size(2 * size.width + kSheetGap, size.height), 1, true);
    canvas.fillRect({size.width, 0, kSheetGap, size.height}, gfx::Color::darkGray());
    if (const auto reference = Thumbnail::load(folder_ / change.file)) {
        drawThumbnail(canvas, *reference);
    } else {
        // A new picture has no thumbnail to load, so a plain grey half stands in its place.
        canvas.fillRect({0, 0, size.width, size.height}, gfx::Color::lightGray());
    }
    const double right = size.width + kSheetGap;
    canvas.drawImage(*image, {right, 0, size.width, size.height});
    frameAreas(canvas, change.areas, 0);
    frameAreas(canvas, change.areas, right);
    const fs::path sheet = picturesDir / sheetName(change.file);
    return canvas.writePNG(sheet) ? sheet : fs::path();
}

bool TourReferences::accept(const fs::path& picturesDir, const std::vector<Change>& changes, std::string& error) const {
    // Checked for all changes before anything is written, so a run with a file missing leaves
    // every reference as it was.
    for (const auto& change : changes) {
        if (change.kind == Kind::Missing) {
            error = "the run has no " + change.file + ": play the tour to its end first";
            return false;
        }
    }
    std::error_code ec;
    fs::create_directories(folder_, ec);
    for (const auto& change : changes) {
        const fs::path reference = folder_ / change.file;
        // Handled before the copying below, as the run holds no file of this name to take.
        if (change.kind == Kind::Gone) {
            fs::remove(reference, ec);
            continue;
        }
        // Texts are copied whole because they are compared exactly. Overwriting must be allowed,
        // or a reference that merely differs could not be replaced.
        if (isTexts(change.file)) {
            if (!fs::copy_file(picturesDir / change.file, reference, fs::copy_options::overwrite_existing,
                               ec)) {
                error = "cannot write " + reference.string();
                return false;
            }
            continue;
        }
        // The reference is the thumbnail and not the full picture, the same reduction compare()
        // makes of the run's side.
        const auto image = gfx::Image::fromFile(picturesDir / change.file);
        if (!image || !Thumbnail::of(*image).save(reference)) {
            error = "cannot write " + reference.string();
            return false;
        }
    }
    return true;
}

std::string TourReferences::describe(const Change& change) {
    std::string text = change.file;
    switch (change.kind) {
        case Kind::Differs:
            text += " differs from its reference";
            if (isTexts(change.file)) break;
            text += " at";
            for (const auto& area : change.areas) {
                // Areas are in thumbnail pixels and are scaled back to picture pixels as width x
                // height + left + top. If a block were 8 pixels, an area 4 wide and 1 high at (2,
                // 3) would read "32x8+16+24".
                const int block = Thumbnail::kBlock;
                text += " " + std::to_string(area.width * block) + "x" + std::to_string(area.height * block) + "+" +
                        std::to_string(area.x * block) + "+" + std::to_string(area.y * block);
            }
            return text + " (pixels)";
        case Kind::New:
            text += " has no reference";
            break;
        case Kind::Gone:
            return text + " is a reference the tour no longer takes";
        case Kind::Missing:
            return text + " was not written";
    }
    // Reached by Differs and New. A new picture has no lines, so its description stays on one
    // line.
    for (const auto& line : change.lines) text += "\n    " + line;
    return text;
}

}  // namespace ravo::shell
