/*
 * Loads bitmaps from bundle resources, files, bytes or Cairo surfaces, and reads or encodes them
 * again. Each loader first obtains a Pixels block and then wraps it in an Image with a scale; a
 * failure on the way gives null. Variants copy the small Image object and share its pixels. The
 * one state shared between calls is the cache of decoded bundle files, guarded by a mutex.
 */
#include "gfx/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "gfx/ExifOrientation.h"
#include "gfx/ImageCodec.h"
#include "gfx/ImageOps.h"
#include "gfx/ImagePixels.h"
#include "sys/Bundle.h"

namespace gfx {

namespace {

// Keeps the divisor in size() usable: zero, negative, infinite and NaN scales become 1.
double validScale(double scale) {
    return std::isfinite(scale) && scale > 0 ? scale : 1;
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Decoded bundle files, by path and modification time: screens ask for the same few
// pictures over and over.
std::shared_ptr<Image::Pixels> bundlePixels(const std::filesystem::path& path) {
    static std::mutex mutex;
    static std::map<std::pair<std::string, std::filesystem::file_time_type>, std::shared_ptr<Image::Pixels>>
        cache;
    std::error_code ec;
    auto stamp = std::filesystem::last_write_time(path, ec);
    // A missing or unreadable path ends here, before the cache is consulted.
    if (ec) return nullptr;
    // With the time in the key, a file changed on disk is decoded afresh; the entry for its
    // earlier state stays in the map.
    std::pair key{path.string(), stamp};
    {
        // The lock covers only the lookup, not the reading and decoding below, so a slow picture
        // does not hold up other threads. Two threads may therefore decode the same file at once;
        // the later one replaces the entry, and both results remain valid.
        std::lock_guard lock(mutex);
        if (auto it = cache.find(key); it != cache.end()) return it->second;
    }
    auto bytes = readFile(path);
    auto pixels = bytes ? detail::decodeImage(*bytes) : nullptr;
    // Failures are not remembered, so the next call tries the file again.
    if (pixels) {
        std::lock_guard lock(mutex);
        cache[key] = pixels;
    }
    return pixels;
}

}  // namespace

std::shared_ptr<Image::Pixels> Image::Pixels::create(int width, int height) {
    if (!fits(width, height)) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports a failed creation through the status of the surface it returns, not by a null
    // pointer.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return std::make_shared<Pixels>(surface);
}

std::shared_ptr<Image::Pixels> Image::Pixels::copyOf(cairo_surface_t* source) {
    // Completes pending drawing, so that the memory read below holds the finished picture.
    cairo_surface_flush(source);
    auto copy = create(cairo_image_surface_get_width(source), cairo_image_surface_get_height(source));
    if (!copy) return nullptr;
    const unsigned char* from = cairo_image_surface_get_data(source);
    int fromStride = cairo_image_surface_get_stride(source);
    for (int y = 0; y < copy->height(); ++y) {
        // Copied row by row because the two strides may differ; four bytes a pixel leaves out any
        // padding.
        std::memcpy(copy->data() + y * copy->stride(), from + y * fromStride, copy->width() * 4);
    }
    // Cairo must be told when its memory was written directly, or it may go on using older
    // contents.
    cairo_surface_mark_dirty(copy->surface);
    return copy;
}

Image::Image(std::shared_ptr<Pixels> pixels, double scale, std::string resourceName)
    : pixels_(std::move(pixels)), scale_(validScale(scale)), resourceName_(std::move(resourceName)) {}

// Each call makes a new Image, but calls for the same unchanged file can share one cached Pixels
// block, so those pixels must not be modified.
std::shared_ptr<Image> Image::named(const std::string& name) {
    auto found = sys::Bundle::imageNamed(name);
    if (!found) return nullptr;
    auto pixels = bundlePixels(found->path);
    if (!pixels) return nullptr;
    return std::make_shared<Image>(std::move(pixels), found->scale, found->name);
}

std::shared_ptr<Image> Image::fromSurface(cairo_surface_t* surface) {
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return nullptr;
    // Both accepted formats use 32 bits a pixel, which copyOf() relies on when it copies four
    // bytes for each.
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if ((format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) ||
        !Pixels::fits(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)))
        return nullptr;
    double scale = 1;
    double unused = 1;
    // An Image has a single scale, so the horizontal one is kept and the vertical one ignored.
    cairo_surface_get_device_scale(surface, &scale, &unused);
    auto pixels = Pixels::copyOf(surface);
    if (!pixels) return nullptr;
    // The top byte of an RGB24 word is undefined, but the copy is ARGB32, where it would be read
    // as alpha.
    if (format == CAIRO_FORMAT_RGB24) {
        // No alpha there: every pixel is opaque.
        for (int y = 0; y < pixels->height(); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(pixels->data() + y * pixels->stride());
            for (int x = 0; x < pixels->width(); ++x) row[x] |= 0xFF000000u;
        }
        cairo_surface_mark_dirty(pixels->surface);
    }
    return std::make_shared<Image>(std::move(pixels), scale);
}

std::shared_ptr<Image> Image::fromData(const std::string& bytes, double scale) {
    auto pixels = detail::decodeImage(bytes);
    if (!pixels) return nullptr;
    return std::make_shared<Image>(std::move(pixels), scale);
}

std::shared_ptr<Image> Image::fromFile(const std::filesystem::path& path, double scale) {
    auto bytes = readFile(path);
    return bytes ? fromData(*bytes, scale) : nullptr;
}

// The file is read once and its bytes serve twice: for the pixels, which decoding leaves as
// stored, and for the orientation, which is then applied to them.
std::shared_ptr<const Image> Image::photoFromFile(const std::filesystem::path& path) {
    auto bytes = readFile(path);
    if (!bytes) return nullptr;
    return ImageOps::oriented(fromData(*bytes), exifOrientation(*bytes));
}

// Nothing needs clearing here: Cairo starts a new image surface with all bytes zero, which is
// transparent in ARGB32.
std::shared_ptr<Image> Image::blank(int pixelWidth, int pixelHeight, double scale) {
    auto pixels = Pixels::create(pixelWidth, pixelHeight);
    if (!pixels) return nullptr;
    return std::make_shared<Image>(std::move(pixels), scale);
}

Size Image::size() const {
    return {pixelWidth() / scale_, pixelHeight() / scale_};
}

int Image::pixelWidth() const {
    return pixels_ ? pixels_->width() : 0;
}

int Image::pixelHeight() const {
    return pixels_ ? pixels_->height() : 0;
}

int Image::bytesPerRow() const {
    return pixels_ ? pixels_->stride() : 0;
}

// Changes a copy, so other holders of this image keep their mode.
std::shared_ptr<Image> Image::withRenderingMode(RenderingMode mode) const {
    auto copy = std::make_shared<Image>(*this);
    copy->renderingMode_ = mode;
    return copy;
}

// The caps are stored as given, in points, without a check against the image size.
std::shared_ptr<Image> Image::resizable(const EdgeInsets& caps, ResizingMode mode) const {
    auto copy = std::make_shared<Image>(*this);
    copy->capInsets_ = caps;
    copy->resizingMode_ = mode;
    copy->resizable_ = true;
    return copy;
}

std::shared_ptr<Image> Image::stretchable(double leftCapWidth, double topCapHeight) const {
    // One point after the cap is stretched; the rest is the opposite cap.
    auto far = [](double cap, double length) { return cap > 0 ? std::max(0.0, length - cap - 1) : 0.0; };
    Size points = size();
    // A width of 21 points with a left cap of 10 gives a right cap of 21 - 10 - 1 = 10, leaving
    // one point in the middle to stretch. A cap of 0 makes the opposite cap 0 too.
    EdgeInsets caps{std::max(0.0, topCapHeight), std::max(0.0, leftCapWidth),
                    far(topCapHeight, points.height), far(leftCapWidth, points.width)};
    return resizable(caps, ResizingMode::Stretch);
}

// Returns red in the highest byte and alpha in the lowest. A position outside the bitmap gives 0,
// the same as a fully transparent pixel.
std::uint32_t Image::rgbaAt(int x, int y) const {
    if (!pixels_ || x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) return 0;
    std::uint32_t p;
    std::memcpy(&p, pixels_->data() + y * pixels_->stride() + x * 4, 4);
    std::uint32_t a = p >> 24;
    auto straight = [a](std::uint32_t c) {
        // Divides by alpha with rounding: a stored 64 at alpha 128 gives (64 * 255 + 64) / 128 =
        // 128. Alpha 0 has no colour to recover, and the limit of 255 keeps a channel from
        // spilling into its neighbour.
        return a == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
    };
    return (straight((p >> 16) & 0xFF) << 24) | (straight((p >> 8) & 0xFF) << 16) |
           (straight(p & 0xFF) << 8) | a;
}

std::optional<std::string> Image::pngData() const {
    if (!pixels_) return std::nullopt;
    return detail::encodePNG(*pixels_);
}

std::optional<std::string> Image::jpegData(double quality) const {
    if (!pixels_) return std::nullopt;
    // NaN and infinite qualities count as full quality; after scaling, 0 is raised to 1 and 0.8
    // becomes 80.
    double q = std::isfinite(quality) ? std::clamp(quality, 0.0, 1.0) : 1.0;
    return detail::encodeJPEG(*pixels_, std::max(1, static_cast<int>(std::lround(q * 100))));
}

bool Image::writePNG(const std::filesystem::path& path) const {
    // Encoding comes before opening the file, so a failed encode leaves an existing file
    // untouched.
    auto data = pngData();
    if (!data) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data->data(), static_cast<std::streamsize>(data->size()));
    // Also false when the file could not be opened, since the stream is then already in a failed
    // state.
    return static_cast<bool>(out);
}

}  // namespace gfx
