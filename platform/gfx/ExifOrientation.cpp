#include "gfx/ExifOrientation.h"

#include <cstdint>

namespace gfx {

namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;

// Reads big- or little-endian words from the TIFF block of an EXIF segment, every read checked.
class TiffReader {
public:
    TiffReader(std::string_view bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}
    bool word16(std::size_t at, std::uint16_t& out) const {
        if (at + 2 > bytes_.size()) return false;
        const auto b0 = static_cast<std::uint8_t>(bytes_[at]), b1 = static_cast<std::uint8_t>(bytes_[at + 1]);
        out = static_cast<std::uint16_t>(bigEndian_ ? (b0 << 8 | b1) : (b1 << 8 | b0));
        return true;
    }
    bool word32(std::size_t at, std::uint32_t& out) const {
        std::uint16_t high = 0, low = 0;
        if (!word16(at, high) || !word16(at + 2, low)) return false;
        out = bigEndian_ ? (std::uint32_t{high} << 16 | low) : (std::uint32_t{low} << 16 | high);
        return true;
    }

private:
    std::string_view bytes_;
    bool bigEndian_;
};

// The orientation entry of the first IFD of a TIFF block; 1 when there is none.
int orientationInTiff(std::string_view tiff) {
    if (tiff.size() < 8) return 1;
    const bool bigEndian = tiff.substr(0, 4) == std::string_view("MM\0\x2A", 4);
    if (!bigEndian && tiff.substr(0, 4) != std::string_view("II\x2A\0", 4)) return 1;
    const TiffReader reader(tiff, bigEndian);
    std::uint32_t ifd = 0;
    std::uint16_t count = 0;
    if (!reader.word32(4, ifd) || !reader.word16(ifd, count)) return 1;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = ifd + 2 + std::size_t{12} * i;
        std::uint16_t tag = 0, type = 0, value = 0;
        if (!reader.word16(entry, tag) || !reader.word16(entry + 2, type)) return 1;
        if (tag != kOrientationTag) continue;
        if (type != kShortType || !reader.word16(entry + 8, value) || value < 1 || value > 8) return 1;
        return value;
    }
    return 1;
}

}  // namespace

int exifOrientation(std::string_view jpeg) {
    if (jpeg.size() < 4 || jpeg.substr(0, 2) != "\xFF\xD8") return 1;
    // The segments before the image data: marker, then a big-endian length that counts itself.
    for (std::size_t at = 2; at + 4 <= jpeg.size();) {
        if (static_cast<std::uint8_t>(jpeg[at]) != 0xFF) return 1;
        const auto marker = static_cast<std::uint8_t>(jpeg[at + 1]);
        if (marker == 0xDA || marker == 0xD9) return 1;  // image data or the end: no EXIF before
        const std::size_t length =
            static_cast<std::size_t>(static_cast<std::uint8_t>(jpeg[at + 2])) << 8 | static_cast<std::uint8_t>(jpeg[at + 3]);
        if (length < 2 || at + 2 + length > jpeg.size()) return 1;
        const std::string_view body = jpeg.substr(at + 4, length - 2);
        if (marker == 0xE1 && body.substr(0, 6) == std::string_view("Exif\0\0", 6))
            return orientationInTiff(body.substr(6));
        at += 2 + length;
    }
    return 1;
}

}  // namespace gfx
