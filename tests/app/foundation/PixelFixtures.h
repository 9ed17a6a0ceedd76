#pragma once

#include <memory>
#include <vector>

#include "gfx/Canvas.h"
#include "gfx/Color.h"
#include "gfx/Image.h"

namespace ravo::test {

inline constexpr std::uint32_t kRed = 0xFF0000FF;
inline constexpr std::uint32_t kGreen = 0x00FF00FF;
inline constexpr std::uint32_t kBlue = 0x0000FFFF;

struct Band {
    gfx::Rect rect;  // points
    gfx::Color color;
};

// An image of `size` points at `scale`, transparent but for the bands.
inline std::shared_ptr<gfx::Image> paint(gfx::Size size, const std::vector<Band>& bands, double scale = 1) {
    gfx::Canvas canvas(size, scale);
    for (const Band& band : bands) canvas.fillRect(band.rect, band.color);
    return canvas.makeImage();
}

// Red, green and blue bands across (vertical = false) or down the image, the middle one twice as
// wide: 200 x 100 gives red 0-49, green 50-149, blue 150-199.
inline std::shared_ptr<gfx::Image> threeBands(gfx::Size size, bool vertical) {
    const double length = vertical ? size.height : size.width;
    const double q = length / 4;
    auto band = [&](double from, double extent, const gfx::Color& color) {
        return vertical ? Band{{0, from, size.width, extent}, color}
                        : Band{{from, 0, extent, size.height}, color};
    };
    return paint(size, {band(0, q, gfx::Color(1, 0, 0)), band(q, 2 * q, gfx::Color(0, 1, 0)),
                        band(3 * q, q, gfx::Color(0, 0, 1))});
}

}  // namespace ravo::test
