#pragma once

#include <cairo.h>

#include <memory>

#include "gfx/Image.h"

namespace gfx {

// Internal to gfx: the bitmap behind images, a Cairo ARGB32 image surface (premultiplied,
// native-endian 32-bit words). Nothing writes to it once an image holds it, so images can
// be shared between threads.
struct Image::Pixels {
    cairo_surface_t* surface = nullptr;

    explicit Pixels(cairo_surface_t* s) : surface(s) {}
    ~Pixels() { cairo_surface_destroy(surface); }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;

    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    int stride() const { return cairo_image_surface_get_stride(surface); }
    unsigned char* data() const { return cairo_image_surface_get_data(surface); }

    // Sizes a bitmap may have: 1 to 32767 (Cairo's limit) a side, 64 megapixels at most, so
    // that no input can ask for gigabytes.
    static bool fits(long long width, long long height) {
        return width > 0 && height > 0 && width <= 32767 && height <= 32767 && width * height <= 64LL << 20;
    }
    // A transparent bitmap; none for sizes that do not fit.
    static std::shared_ptr<Pixels> create(int width, int height);
    // A copy of an image surface's pixels.
    static std::shared_ptr<Pixels> copyOf(cairo_surface_t* source);
};

}  // namespace gfx
