#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace gfx {
class Image;
}

namespace ravo::shell {

// A picture's reference: its grey levels averaged over blocks of kBlock x kBlock pixels, small
// enough to commit for every tour picture, detailed enough to show a row, a button or a line of
// text. Stored as an 8-bit grey PNG.
class Thumbnail {
public:
    static constexpr int kBlock = 8;
    // How far a grey level may lie outside what the other picture shows around it (0-255).
    static constexpr int kTolerance = 12;
    // Of the contrast around a grey level, the share it may also lie outside (1 / kContrastShare).
    static constexpr int kContrastShare = 4;

    // A rectangle of thumbnail pixels where two thumbnails differ.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Area&) const = default;
    };

    static Thumbnail of(const gfx::Image& picture);
    // None for a missing or unreadable file.
    static std::optional<Thumbnail> load(const std::filesystem::path& file);
    bool save(const std::filesystem::path& file) const;

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint8_t at(int x, int y) const { return grey_[static_cast<std::size_t>(y) * width_ + x]; }

    // The areas where `later` differs from this one beyond what anti-aliasing and a shift of less
    // than a block explain: a grey level differs when it lies outside the range of the other
    // thumbnail's 3 x 3 neighbourhood by more than kTolerance and a share of that range's
    // contrast, either way round. Close differences merge into one area. A different size is one
    // area over the whole picture.
    std::vector<Area> differences(const Thumbnail& later) const;

private:
    Thumbnail(int width, int height) : width_(width), height_(height), grey_(static_cast<std::size_t>(width) * height) {}
    std::uint8_t& at(int x, int y) { return grey_[static_cast<std::size_t>(y) * width_ + x]; }
    // How far the grey level at x, y lies outside what `other` shows around it, less the allowance.
    int outside(const Thumbnail& other, int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> grey_;
};

}  // namespace ravo::shell
