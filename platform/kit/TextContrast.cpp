/*
 * Measures how well a label stands out from what is behind it in a rendered frame. The label's own
 * drawing serves as a mask that sorts the frame's pixels into ink and ground, square by square.
 * Each square with enough of both gets a contrast ratio from its median luminances, and the lowest
 * ratio is the answer.
 */
#include "kit/TextContrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "gfx/Canvas.h"
#include "gfx/ImageOps.h"
#include "kit/Layer.h"
#include "kit/View.h"

namespace kit {

namespace {

// A pixel of the drawing at least this opaque (of 255) lies inside a glyph; one of 0 is ground.
constexpr std::uint32_t kInk = 128;
// A square needs this share of its pixels as ink and as ground to be judged: a lone stop or
// comma gives too few to tell.
constexpr double kLeastShare = 0.02;

// Turns an sRGB level into linear light. The table is filled on the first call, which spares a pow
// for each pixel channel; the mask keeps the index within 0 to 255.
float linear(int level) {
    static const auto table = [] {
        std::array<float, 256> values{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            values[i] = static_cast<float>(c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return values;
    }();
    return table[static_cast<std::size_t>(level & 0xFF)];
}

// Reorders the caller's vector and needs at least one value. For an even count it takes the upper
// middle: of 4 values, the third smallest.
float median(std::vector<float>& values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The label's drawing laid over the screen: how opaque it is under a point.
class Drawing {
public:
    Drawing(const View& label, const Rect& bounds) {
        const auto& image = label.layer().contents();
        if (!image) return;
        bitmap_ = gfx::ImageOps::bitmapOf(*image);
        const Rect& place = label.layer().contentsPlace();
        // The place is given in fractions of the bounds: x 0.25 in bounds starting at 10 and 200
        // wide becomes 60.
        place_ = Rect(bounds.x() + place.x() * bounds.width(), bounds.y() + place.y() * bounds.height(),
                      place.width() * bounds.width(), place.height() * bounds.height());
    }
    bool exists() const { return !bitmap_.data.empty() && !place_.isEmpty(); }
    std::uint32_t alphaAt(Point at) const {
        // Rounding down before the cast matters just left of the drawing: -0.3 becomes -1 and is
        // rejected, where a plain cast would give 0. Points outside the drawing count as fully
        // clear.
        const auto u = static_cast<int>(std::floor((at.x - place_.x()) / place_.width() * bitmap_.width));
        const auto v = static_cast<int>(std::floor((at.y - place_.y()) / place_.height() * bitmap_.height));
        if (u < 0 || v < 0 || u >= bitmap_.width || v >= bitmap_.height) return 0;
        std::uint32_t word;
        std::memcpy(&word, bitmap_.data.data() + static_cast<std::ptrdiff_t>(v) * bitmap_.bytesPerRow + u * 4, 4);
        return word >> 24;
    }

private:
    gfx::Bitmap bitmap_;
    Rect place_;
};

struct Square {
    std::vector<float> ink;
    std::vector<float> ground;
};

}  // namespace

double TextContrast::luminance(int red, int green, int blue) {
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

// The order of the arguments does not matter. White on black gives 1.05 / 0.05 = 21, and equal
// luminances give 1.
double TextContrast::ratio(double luminance, double other) {
    return (std::max(luminance, other) + 0.05) / (std::min(luminance, other) + 0.05);
}

std::optional<double> TextContrast::lowest(const gfx::Canvas& frame, const View& label, const Area& area) {
    const Drawing drawing(label, area.bounds);
    const auto pixels = frame.pixels();
    const double scale = frame.scale();
    if (!drawing.exists() || !pixels.data || area.square <= 0 || scale <= 0) return std::nullopt;
    // Points become pixels, rounded outwards and clipped to the frame: at scale 2, 10.3 to 20.2
    // becomes pixels 20 to 41, the end excluded.
    const int left = std::max(0, static_cast<int>(std::floor(area.judged.minX() * scale)));
    const int top = std::max(0, static_cast<int>(std::floor(area.judged.minY() * scale)));
    const int right = std::min(pixels.width, static_cast<int>(std::ceil(area.judged.maxX() * scale)));
    const int bottom = std::min(pixels.height, static_cast<int>(std::ceil(area.judged.maxY() * scale)));
    if (left >= right || top >= bottom) return std::nullopt;

    const double side = std::max(1.0, area.square * scale);
    // Rounding up keeps a partial last square: 100 pixels with a side of 30 make 4 across.
    const int across = static_cast<int>(std::ceil((right - left) / side));
    const int down = static_cast<int>(std::ceil((bottom - top) / side));
    std::vector<Square> squares(static_cast<std::size_t>(across) * down);
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* row = pixels.data + static_cast<std::ptrdiff_t>(y) * pixels.bytesPerRow;
        // Samples at the pixel's centre.
        const double py = (y + 0.5) / scale;
        for (int x = left; x < right; ++x) {
            const Point at((x + 0.5) / scale, py);
            if (std::any_of(area.hidden.begin(), area.hidden.end(), [&](const Rect& r) { return r.contains(at); }))
                continue;
            const std::uint32_t alpha = drawing.alphaAt(at);
            if (alpha != 0 && alpha < kInk) continue;  // a glyph's soft edge is neither
            std::uint32_t p;
            std::memcpy(&p, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
            const auto value = static_cast<float>(luminance((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
            // Squares are stored row by row: with side 30 and 4 across, an offset of 65 across and
            // 40 down lands in 1 * 4 + 2 = 6.
            Square& square = squares[static_cast<std::size_t>(static_cast<int>((y - top) / side) * across +
                                                              static_cast<int>((x - left) / side))];
            (alpha ? square.ink : square.ground).push_back(value);
        }
    }
    // A side of 40 needs 32 pixels of each kind; a side of 10 would need 2, so the floor of 4
    // applies. Partial squares at the edge must meet the same count.
    const auto least = static_cast<std::size_t>(std::max(4.0, kLeastShare * side * side));
    std::optional<double> worst;
    for (Square& square : squares) {
        if (square.ink.size() < least || square.ground.size() < least) continue;
        const double contrast = ratio(median(square.ink), median(square.ground));
        if (!worst || contrast < *worst) worst = contrast;
    }
    // Still empty if no square had enough ink and ground, which callers must tell apart from a low
    // ratio.
    return worst;
}

}  // namespace kit
