#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "gfx/Canvas.h"
#include "gfx/Image.h"
#include "kit/Geometry.h"
#include "kit/Renderer.h"
#include "kit/View.h"

namespace kitviews {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Rgb& c) {
        return out << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
    }
};

// The app's brand blue, "#3ba5cc".
inline constexpr Rgb kBrandBlue{0x3b, 0xa5, 0xcc};
inline const gfx::Color kBrandColor = gfx::Color::fromRGB255(0x3b, 0xa5, 0xcc);

// The colour the renderer draws at a point of `view` (its own coordinates), at scale 1.
inline Rgb colourAt(kit::View& view, kit::Point point) {
    auto image = kit::Renderer::renderView(view, 1);
    std::uint32_t p = image->rgbaAt(int(point.x), int(point.y));
    return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
}

// PNG bytes of a picture of one colour, as a server would send it.
inline std::string pngOf(const gfx::Color& color, double width = 4, double height = 3) {
    gfx::Canvas canvas({width, height}, 1);
    canvas.fillRect(kit::Rect(0, 0, width, height), color);
    return *canvas.makeImage()->pngData();
}

}  // namespace kitviews
