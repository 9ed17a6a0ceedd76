/*
 * Averages a drawn picture into a small grey grid, keeps such grids as PNG files and finds where
 * two of them differ. The comparison first marks each cell that falls outside the other grid's
 * surroundings, testing both ways through one helper, then gathers nearby marks into bounding
 * rectangles. Cells lie row by row in one vector, so an index is y * width + x throughout.
 */
#include "shell/Thumbnail.h"

#include <png.h>

#include <algorithm>

#include "gfx/Image.h"

namespace ravo::shell {

namespace {

// Close differences (a line of text, a row's texts) make one area.
constexpr int kMergeReach = 2;

}  // namespace

Thumbnail Thumbnail::of(const gfx::Image& picture) {
    const int pixelWidth = picture.pixelWidth();
    const int pixelHeight = picture.pixelHeight();
    // Rounds up so that leftover pixels at the right and bottom get a block of their own: 375
    // pixels make 47 blocks, the last one 7 pixels wide. Counts are kept per block because such
    // blocks hold fewer than 64 pixels.
    Thumbnail thumbnail((pixelWidth + kBlock - 1) / kBlock, (pixelHeight + kBlock - 1) / kBlock);
    std::vector<std::uint32_t> sums(thumbnail.grey_.size()), counts(thumbnail.grey_.size());
    for (int y = 0; y < pixelHeight; ++y) {
        for (int x = 0; x < pixelWidth; ++x) {
            const std::uint32_t rgba = picture.rgbaAt(x, y);
            const std::uint32_t alpha = rgba & 0xFF;
            // Over white, as the screen shows what is transparent.
            auto channel = [&](int shift) { return (((rgba >> shift) & 0xFF) * alpha + 255 * (255 - alpha)) / 255; };
            // The weights add up to 1000 and the 500 rounds to nearest, so white stays exactly
            // 255.
            const std::uint32_t luma = (299 * channel(24) + 587 * channel(16) + 114 * channel(8) + 500) / 1000;
            const std::size_t block = static_cast<std::size_t>(y / kBlock) * thumbnail.width_ + x / kBlock;
            sums[block] += luma;
            ++counts[block];
        }
    }
    for (std::size_t i = 0; i < sums.size(); ++i)
        thumbnail.grey_[i] = static_cast<std::uint8_t>(counts[i] ? (sums[i] + counts[i] / 2) / counts[i] : 255);
    return thumbnail;
}

std::optional<Thumbnail> Thumbnail::load(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
    // Set after the header is read, since beginning the read fills in the file's own format; this
    // one asks libpng to convert to one grey byte a pixel.
    image.format = PNG_FORMAT_GRAY;
    // Checked before the grid is allocated from the file's sizes. Leaving here skips the finishing
    // call, which would release libpng's read state, so it is freed by hand.
    if (image.width == 0 || image.height == 0 || image.width > 4096 || image.height > 4096) {
        png_image_free(&image);
        return std::nullopt;
    }
    Thumbnail thumbnail(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, thumbnail.grey_.data(), 0, nullptr)) return std::nullopt;
    return thumbnail;
}

bool Thumbnail::save(const std::filesystem::path& file) const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_GRAY;
    return png_image_write_to_file(&image, file.c_str(), 0, grey_.data(), 0, nullptr) != 0;
}

// With surroundings from 100 to 180, a value of 200 lies 20 beyond and is allowed 80 / 4 = 20,
// giving 0; over a flat 180 the same value gives 20 and counts as a difference. The result is
// negative when the value lies well inside.
int Thumbnail::outside(const Thumbnail& other, int x, int y) const {
    int low = 255, high = 0;
    for (int oy = std::max(y - 1, 0); oy <= std::min(y + 1, other.height_ - 1); ++oy) {
        for (int ox = std::max(x - 1, 0); ox <= std::min(x + 1, other.width_ - 1); ++ox) {
            low = std::min<int>(low, other.at(ox, oy));
            high = std::max<int>(high, other.at(ox, oy));
        }
    }
    const int value = at(x, y);
    const int beyond = value < low ? low - value : value > high ? value - high : 0;
    // Text and pictures shift their ink between blocks as they are drawn a pixel over; flat areas
    // (where a header, a row or a button would appear) get no such allowance.
    return beyond - (high - low) / kContrastShare;
}

std::vector<Thumbnail::Area> Thumbnail::differences(const Thumbnail& later) const {
    if (width_ != later.width_ || height_ != later.height_)
        return {Area{0, 0, std::max(width_, later.width_), std::max(height_, later.height_)}};
    // Both directions are needed: a lone 0 in `later` over a flat 255 here widens the range to
    // 0-255, so the first test passes it, and only the reverse test finds it.
    std::vector<char> differs(grey_.size());
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            differs[static_cast<std::size_t>(y) * width_ + x] =
                outside(later, x, y) > kTolerance || later.outside(*this, x, y) > kTolerance;
        }
    }
    std::vector<Area> areas;
    std::vector<std::pair<int, int>> pending;
    for (int startY = 0; startY < height_; ++startY) {
        for (int startX = 0; startX < width_; ++startX) {
            if (!differs[static_cast<std::size_t>(startY) * width_ + startX]) continue;
            int left = startX, top = startY, right = startX, bottom = startY;
            // Marks are cleared as a cell is queued, not when it is taken out, so no cell is
            // queued twice.
            differs[static_cast<std::size_t>(startY) * width_ + startX] = 0;
            pending.assign(1, {startX, startY});
            while (!pending.empty()) {
                const auto [x, y] = pending.back();
                pending.pop_back();
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
                // A reach of 2 bridges one equal cell: marks at x = 3 and x = 5 join, while 3 and
                // 6 do not unless others link them.
                for (int ny = std::max(y - kMergeReach, 0); ny <= std::min(y + kMergeReach, height_ - 1); ++ny) {
                    for (int nx = std::max(x - kMergeReach, 0); nx <= std::min(x + kMergeReach, width_ - 1); ++nx) {
                        char& mark = differs[static_cast<std::size_t>(ny) * width_ + nx];
                        if (mark) {
                            mark = 0;
                            pending.emplace_back(nx, ny);
                        }
                    }
                }
            }
            // The bounds are inclusive, hence the + 1: left 3 and right 5 are 3 wide.
            areas.push_back({left, top, right - left + 1, bottom - top + 1});
        }
    }
    return areas;
}

}  // namespace ravo::shell
