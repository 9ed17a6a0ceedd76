#include "shell/TourReferences.h"

#include <algorithm>
#include <set>

#include "gfx/Canvas.h"
#include "gfx/Image.h"

namespace ravo::shell {

namespace fs = std::filesystem;

namespace {

constexpr double kSheetGap = 24;
constexpr double kFrameWidth = 4;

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
            changes.push_back({picture, Kind::Missing, {}});
            continue;
        }
        const Thumbnail now = Thumbnail::of(*image);
        const auto reference = Thumbnail::load(folder_ / picture);
        if (!reference) {
            changes.push_back({picture, Kind::New, {{0, 0, now.width(), now.height()}}});
        } else if (auto areas = reference->differences(now); !areas.empty()) {
            changes.push_back({picture, Kind::Differs, std::move(areas)});
        }
    }
    const std::set<std::string> taken(pictures.begin(), pictures.end());
    std::error_code ec;
    std::vector<std::string> gone;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".png" && !taken.contains(name)) gone.push_back(name);
    }
    std::sort(gone.begin(), gone.end());
    for (auto& name : gone) changes.push_back({std::move(name), Kind::Gone, {}});
    return changes;
}

fs::path TourReferences::writeSheet(const fs::path& picturesDir, const Change& change) const {
    if (change.kind != Kind::Differs && change.kind != Kind::New) return {};
    const auto image = gfx::Image::fromFile(picturesDir / change.picture);
    if (!image) return {};
    const gfx::Size size(image->pixelWidth(), image->pixelHeight());
    gfx::Canvas canvas(gfx::Size(2 * size.width + kSheetGap, size.height), 1, true);
    canvas.fillRect({size.width, 0, kSheetGap, size.height}, gfx::Color::darkGray());
    if (const auto reference = Thumbnail::load(folder_ / change.picture)) {
        drawThumbnail(canvas, *reference);
    } else {
        canvas.fillRect({0, 0, size.width, size.height}, gfx::Color::lightGray());
    }
    const double right = size.width + kSheetGap;
    canvas.drawImage(*image, {right, 0, size.width, size.height});
    frameAreas(canvas, change.areas, 0);
    frameAreas(canvas, change.areas, right);
    const fs::path sheet = picturesDir / sheetName(change.picture);
    return canvas.writePNG(sheet) ? sheet : fs::path();
}

bool TourReferences::accept(const fs::path& picturesDir, const std::vector<Change>& changes, std::string& error) const {
    for (const auto& change : changes) {
        if (change.kind == Kind::Missing) {
            error = "the run has no " + change.picture + ": play the tour to its end first";
            return false;
        }
    }
    std::error_code ec;
    fs::create_directories(folder_, ec);
    for (const auto& change : changes) {
        const fs::path reference = folder_ / change.picture;
        if (change.kind == Kind::Gone) {
            fs::remove(reference, ec);
            continue;
        }
        const auto image = gfx::Image::fromFile(picturesDir / change.picture);
        if (!image || !Thumbnail::of(*image).save(reference)) {
            error = "cannot write " + reference.string();
            return false;
        }
    }
    return true;
}

std::string TourReferences::describe(const Change& change) {
    switch (change.kind) {
        case Kind::Differs: {
            std::string text = change.picture + " differs from its reference at";
            for (const auto& area : change.areas) {
                const int block = Thumbnail::kBlock;
                text += " " + std::to_string(area.width * block) + "x" + std::to_string(area.height * block) + "+" +
                        std::to_string(area.x * block) + "+" + std::to_string(area.y * block);
            }
            return text + " (pixels)";
        }
        case Kind::New:
            return change.picture + " has no reference";
        case Kind::Gone:
            return change.picture + " is a reference the tour no longer takes";
        case Kind::Missing:
            break;
    }
    return change.picture + " was not written";
}

}  // namespace ravo::shell
