/*
 * Copies pixels between Cairo surfaces and plain byte bitmaps, and builds crops, turns, tints and
 * blurs on that. Turning and blurring read into a Bitmap through bitmapOf, work on its bytes and
 * wrap the result with imageFrom; crop copies rows from surface to surface, while scaled and
 * tinted draw on a Canvas. boxConvolve is the core of both blurs, which run it three times and
 * swap two bitmaps between passes. Failure shows as a null image, or as a ConvolveResult from
 * boxConvolve.
 */
#include "gfx/ImageOps.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gfx/Canvas.h"
#include "gfx/ImagePixels.h"
#include "gfx/RoundedMean.h"

namespace gfx {

namespace {

// Bounds the sums: one row of a box adds up to at most 65535 x 255 = 16711425, which fits the
// 32-bit row sums, and a whole box to about 1.1e12, below the 2^53 that RoundedMean needs.
constexpr int kMaxBox = 65535;

// Padding counts for the last row too: 3 x 2 pixels at 16 bytes a row need 32 bytes. The empty
// Bitmap of an image without pixels fails here.
bool consistent(const Bitmap& b) {
    return b.width > 0 && b.height > 0 && b.bytesPerRow >= b.width * 4 &&
           b.data.size() >= static_cast<std::size_t>(b.bytesPerRow) * b.height;
}

// Box sums along one line of n four-channel samples (positions -r .. r around each, the
// edges repeated), written to out[4 n].
template <class In>
void boxSums(const In* in, int n, int r, std::uint32_t* out) {
    std::uint64_t sum[4];
    for (int c = 0; c < 4; ++c) {
        sum[c] = static_cast<std::uint64_t>(r) * in[c];  // positions -r .. -1
        // Clamping to n - 1 lets the box be wider than the line. Samples 10, 20, 30 with r = 1
        // start as 10 + 10 + 20 = 40.
        for (int i = 0; i <= r; ++i) sum[c] += in[std::min(i, n - 1) * 4 + c];
    }
    for (int i = 0; i < n; ++i) {
        // One step takes in sample i + r + 1 and lets go of i - r, both held to the line: 40 goes
        // on to 40 + 30 - 10 = 60, then 60 + 30 - 10 = 80.
        int add = std::min(i + r + 1, n - 1) * 4, drop = std::max(i - r, 0) * 4;
        for (int c = 0; c < 4; ++c) {
            out[i * 4 + c] = static_cast<std::uint32_t>(sum[c]);
            sum[c] += in[add + c];
            sum[c] -= in[drop + c];
        }
    }
}

}  // namespace

Bitmap ImageOps::bitmapOf(const Image& image) {
    Bitmap b;
    if (!image.pixels()) return b;
    const auto& p = *image.pixels();
    // Cairo may hold drawing back from the surface's memory; flush before reading the bytes
    // directly.
    cairo_surface_flush(p.surface);
    b.width = p.width();
    b.height = p.height();
    b.bytesPerRow = p.stride();
    b.data.assign(p.data(), p.data() + static_cast<std::size_t>(p.stride()) * p.height());
    return b;
}

std::shared_ptr<Image> ImageOps::imageFrom(const Bitmap& bitmap, double scale) {
    if (!consistent(bitmap)) return nullptr;
    auto pixels = Image::Pixels::create(bitmap.width, bitmap.height);
    if (!pixels) return nullptr;
    // Row by row, as the new surface's stride may differ from the bitmap's.
    for (int y = 0; y < bitmap.height; ++y) {
        std::memcpy(pixels->data() + y * pixels->stride(), bitmap.data.data() + y * bitmap.bytesPerRow,
                    static_cast<std::size_t>(bitmap.width) * 4);
    }
    // Cairo requires this after direct writes, or it may go on using what it had cached.
    cairo_surface_mark_dirty(pixels->surface);
    return std::make_shared<Image>(std::move(pixels), scale);
}

std::shared_ptr<const Image> ImageOps::oriented(const std::shared_ptr<const Image>& image, int orientation) {
    if (!image || orientation < 2 || orientation > 8) return image;
    const Bitmap source = bitmapOf(*image);
    const int w = source.width, h = source.height;
    const bool swaps = orientation >= 5;
    Bitmap out;
    out.width = swaps ? h : w;
    out.height = swaps ? w : h;
    out.bytesPerRow = out.width * 4;
    out.data.resize(static_cast<std::size_t>(out.bytesPerRow) * out.height);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // Where the pixel shown at (x, y) is stored.
            int sx = x, sy = y;
            // For 6, a stored 3 x 2 image becomes 2 x 3: place (0, 0) reads sx = 0, sy = 2 - 1 - 0
            // = 1, so the bottom left pixel moves to the top left, a quarter turn clockwise.
            switch (orientation) {
                case 2: sx = w - 1 - x; break;
                case 3: sx = w - 1 - x; sy = h - 1 - y; break;
                case 4: sy = h - 1 - y; break;
                case 5: sx = y; sy = x; break;
                case 6: sx = y; sy = h - 1 - x; break;
                case 7: sx = w - 1 - y; sy = h - 1 - x; break;
                case 8: sx = w - 1 - y; sy = x; break;
            }
            std::memcpy(&out.data[static_cast<std::size_t>(y) * out.bytesPerRow + x * 4],
                        &source.data[static_cast<std::size_t>(sy) * source.bytesPerRow + sx * 4], 4);
        }
    }
    return imageFrom(out, image->scale());
}

std::shared_ptr<Image> ImageOps::crop(const Image& image, const Rect& pixelRect, double scale) {
    if (!image.pixels() || !std::isfinite(pixelRect.x()) || !std::isfinite(pixelRect.y()) ||
        !std::isfinite(pixelRect.width()) || !std::isfinite(pixelRect.height())) {
        return nullptr;
    }
    // Rounded outwards: x from 1.2 to 3.5 gives x0 = 1 and x1 = 4, so columns 1 to 3.
    double x0 = std::max(0.0, std::floor(pixelRect.minX()));
    double y0 = std::max(0.0, std::floor(pixelRect.minY()));
    double x1 = std::min<double>(image.pixelWidth(), std::ceil(pixelRect.maxX()));
    double y1 = std::min<double>(image.pixelHeight(), std::ceil(pixelRect.maxY()));
    // Emptiness needs its own test: a rect of no width at x = 1.5 would round out to the whole
    // column 1.
    if (pixelRect.isEmpty() || x1 <= x0 || y1 <= y0) return nullptr;
    int x = static_cast<int>(x0), y = static_cast<int>(y0);
    int w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
    auto pixels = Image::Pixels::create(w, h);
    if (!pixels) return nullptr;
    const auto& src = *image.pixels();
    for (int row = 0; row < h; ++row) {
        std::memcpy(pixels->data() + row * pixels->stride(), src.data() + (y + row) * src.stride() + x * 4,
                    static_cast<std::size_t>(w) * 4);
    }
    cairo_surface_mark_dirty(pixels->surface);
    return std::make_shared<Image>(std::move(pixels), scale);
}

std::shared_ptr<Image> ImageOps::inked(const std::shared_ptr<Image>& image, Rect& pixelRect) {
    pixelRect = Rect();
    if (!image || !image->pixels()) return nullptr;
    const auto& pixels = *image->pixels();
    cairo_surface_flush(pixels.surface);
    const int width = pixels.width(), height = pixels.height();
    const unsigned char* data = pixels.data();
    const int stride = pixels.stride();
    auto row = [&](int y) { return reinterpret_cast<const std::uint32_t*>(data + y * stride); };
    // Premultiplied: a clear pixel is the word 0.
    auto clear = [&](int y) {
        return std::all_of(row(y), row(y) + width, [](std::uint32_t p) { return p == 0; });
    };
    int top = 0, bottom = height - 1;
    while (top < height && clear(top)) ++top;
    // Leaving here when no row has ink also guarantees that the search from the bottom ends, at
    // row top at the latest.
    if (top == height) return nullptr;
    while (clear(bottom)) --bottom;
    // Both start at the opposite side and move outwards. A row is searched only where it could
    // still widen the bounds.
    int left = width - 1, right = 0;
    for (int y = top; y <= bottom; ++y) {
        const std::uint32_t* line = row(y);
        for (int x = 0; x < left; ++x) {
            if (line[x]) {
                left = x;
                break;
            }
        }
        for (int x = width - 1; x > right; --x) {
            if (line[x]) {
                right = x;
                break;
            }
        }
    }
    // The ends are exclusive, hence + 2 for one extra pixel: ink in columns 5 to 9 gives x0 = 4
    // and x1 = 11.
    const int x0 = std::max(0, left - 1), x1 = std::min(width, right + 2);
    const int y0 = std::max(0, top - 1), y1 = std::min(height, bottom + 2);
    // A copy pays only when it saves a good part of the bitmap.
    if (4LL * (x1 - x0) * (y1 - y0) > 3LL * width * height) {
        // Above three quarters of the area the original is shared: 90 x 90 out of 100 x 100 gives
        // 32400 > 30000.
        pixelRect = Rect(0, 0, width, height);
        return image;
    }
    pixelRect = Rect(x0, y0, x1 - x0, y1 - y0);
    return crop(*image, pixelRect, image->scale());
}

std::shared_ptr<Image> ImageOps::centredSquare(const Image& image) {
    const int side = std::min(image.pixelWidth(), image.pixelHeight());
    // An odd remainder goes to the right or bottom: 7 x 4 gives side 4 and x = 3 / 2 = 1, leaving
    // one column on the left and two on the right.
    return crop(image, Rect((image.pixelWidth() - side) / 2, (image.pixelHeight() - side) / 2, side, side));
}

std::shared_ptr<Image> ImageOps::scaled(const Image& image, Size size, double scale) {
    Canvas canvas(size, scale);
    canvas.drawImage(image, Rect({0, 0}, size));
    return canvas.makeImage();
}

std::shared_ptr<Image> ImageOps::tinted(const Image& image, const Color& color, double scale) {
    Canvas canvas(image.size(), scale);
    Rect all({0, 0}, image.size());
    canvas.fillRect(all, color);
    canvas.maskWith(image, all);
    return canvas.makeImage();
}

ConvolveResult ImageOps::boxConvolve(const Bitmap& source, Bitmap& destination, int boxWidth, int boxHeight) {
    // An odd side gives the box a middle pixel. Both checks come before destination is touched, so
    // a refused call leaves it as it was.
    if (boxWidth < 1 || boxHeight < 1 || boxWidth > kMaxBox || boxHeight > kMaxBox || boxWidth % 2 == 0 ||
        boxHeight % 2 == 0) {
        return ConvolveResult::InvalidKernelSize;
    }
    if (!consistent(source)) return ConvolveResult::BufferSizeMismatch;
    const int w = source.width, h = source.height;
    const int rx = boxWidth / 2, ry = boxHeight / 2;
    const std::size_t line = static_cast<std::size_t>(w) * 4;
    // Row sums of every channel, then running sums of those rows down the columns: the exact
    // box sum, rounded once. The row sums live in a ring of the boxHeight + 1 rows in reach (rows
    // past an edge repeat the edge row), made when first reached.
    const int ringRows = std::min(boxHeight + 1, h);
    std::vector<std::uint32_t> ring(line * static_cast<std::size_t>(ringRows));
    std::vector<int> held(static_cast<std::size_t>(ringRows), -1);
    // Rows in reach of each other land in different slots: with boxHeight 3 there are 4 slots, and
    // row 4 takes over that of row 0, which is no longer needed. A returned pointer holds until
    // its slot is refilled.
    auto row = [&](int y) {
        const int clamped = std::clamp(y, 0, h - 1);
        const auto slot = static_cast<std::size_t>(clamped % ringRows);
        std::uint32_t* sums = &ring[slot * line];
        if (held[slot] != clamped) {
            boxSums(source.data.data() + static_cast<std::size_t>(clamped) * source.bytesPerRow, w, rx, sums);
            held[slot] = clamped;
        }
        return static_cast<const std::uint32_t*>(sums);
    };
    std::vector<std::uint64_t> columns(line, 0);
    for (int y = -ry; y <= ry; ++y) {
        const std::uint32_t* r = row(y);
        for (std::size_t k = 0; k < line; ++k) columns[k] += r[k];
    }
    // Written in place when the destination is another bitmap (its buffer is reused).
    Bitmap fresh;
    // Writing into the source itself would change rows whose sums are still to be made.
    Bitmap& out = &destination == &source ? fresh : destination;
    out.width = w;
    out.height = h;
    out.bytesPerRow = source.bytesPerRow;
    out.data.assign(source.data.size(), 0);
    const detail::RoundedMean mean(static_cast<std::uint64_t>(boxWidth) * boxHeight);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* o = out.data.data() + static_cast<std::size_t>(y) * out.bytesPerRow;
        // The row coming in first: the one going out is still in the ring.
        const std::uint32_t* add = row(y + ry + 1);
        const std::uint32_t* drop = row(y - ry);
        for (std::size_t k = 0; k < line; ++k) {
            // Taken before the window moves down: columns holds rows y - ry to y + ry here.
            o[k] = mean(columns[k]);
            columns[k] += add[k];
            columns[k] -= drop[k];
        }
    }
    if (&out == &fresh) destination = std::move(fresh);
    return ConvolveResult::Ok;
}

std::shared_ptr<Image> ImageOps::boxBlurred(const Image& image, int boxSize) {
    Bitmap a = bitmapOf(image), b;
    // After a swap, a holds the newest result and b a buffer to reuse. An even box side or an
    // image without pixels ends this in the first pass.
    for (int pass = 0; pass < 3; ++pass) {
        if (boxConvolve(a, b, boxSize, boxSize) != ConvolveResult::Ok) return nullptr;
        std::swap(a, b);
    }
    return imageFrom(a);
}

std::shared_ptr<Image> ImageOps::gaussianBlurred(const Image& image, double radius) {
    if (!image.pixels()) return nullptr;
    double sigma = std::isfinite(radius) ? std::max(0.0, radius) : 0;
    double grow = std::ceil(3 * sigma);
    if (!Image::Pixels::fits(image.pixelWidth() + 2 * static_cast<long long>(grow),
                             image.pixelHeight() + 2 * static_cast<long long>(grow))) {
        return nullptr;
    }
    int g = static_cast<int>(grow);
    auto grown = Image::blank(image.pixelWidth() + 2 * g, image.pixelHeight() + 2 * g);
    if (!grown) return nullptr;
    Bitmap a = bitmapOf(*grown);
    Bitmap source = bitmapOf(image);
    for (int y = 0; y < source.height; ++y) {
        std::memcpy(a.data.data() + static_cast<std::size_t>(y + g) * a.bytesPerRow + g * 4,
                    source.data.data() + static_cast<std::size_t>(y) * source.bytesPerRow,
                    static_cast<std::size_t>(source.width) * 4);
    }
    // Three boxes of side d approximate a Gaussian of deviation sigma (d ~ 1.88 sigma); their
    // reach of 3 x d/2 stays inside the grown margin.
    int d = static_cast<int>(std::floor(sigma * 3 * std::sqrt(2 * M_PI) / 4 + 0.5));
    // boxConvolve refuses even sides. A radius of 2 gives 3.76, rounded to 4 and lowered to 3;
    // three passes then reach 3 pixels into a margin of 6. A radius of 1 comes down to 1, so only
    // the margin is added.
    if (d % 2 == 0) d = std::max(1, d - 1);
    Bitmap b;
    if (d > 1) {
        for (int pass = 0; pass < 3; ++pass) {
            boxConvolve(a, b, d, d);
            std::swap(a, b);
        }
    }
    return imageFrom(a);
}

}  // namespace gfx
