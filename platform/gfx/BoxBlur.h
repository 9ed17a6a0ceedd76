#pragma once

#include <cstdint>

namespace gfx::detail {

// Internal to gfx: a bitmap's pixels in place, 32-bit premultiplied ARGB words.
struct PixelBox {
    std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// Blurs the pixels of [left, right) x [top, bottom) with three box passes of `radius` pixels
// across and down (close to a Gaussian); pixels outside the box are neither read nor written.
void boxBlur(const PixelBox& box, int left, int top, int right, int bottom, int radius);

}  // namespace gfx::detail
