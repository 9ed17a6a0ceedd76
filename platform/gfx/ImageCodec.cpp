/*
 * Translates between PNG or JPEG bytes and the premultiplied 32-bit pixels that Cairo draws with.
 * Decoding picks the format by the leading bytes, checks the size from the header, and lets the
 * library write straight into a new surface. PNG carries straight alpha, so it is premultiplied
 * after reading and divided out again, row by row, when writing. JPEG has no alpha and needs
 * neither step. Failures give null or an empty optional, with the library's handles released
 * first.
 */
#include "gfx/ImageCodec.h"

#include <png.h>
#include <turbojpeg.h>

#include <bit>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "gfx/ImagePixels.h"

namespace gfx::detail {

namespace {

// Cairo's pixels are native words while the libraries name channels in byte order, so ARGB words
// are B, G, R, A bytes on a little-endian machine.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;
// Premultiplies the straight-alpha 32-bit words of `pixels` in place.
void premultiply(Image::Pixels& pixels) {
    const int width = pixels.width(), height = pixels.height(), stride = pixels.stride();
    unsigned char* data = pixels.data();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = row[x];
            std::uint32_t a = p >> 24;
            // Opaque pixels would come out unchanged, so the arithmetic is skipped.
            if (a == 255) continue;
            // Rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
            auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
        }
    }
}

std::shared_ptr<Image::Pixels> decodePNG(std::string_view bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng's simplified reader requires a zeroed structure with the version set before the first
    // call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
    // Only the header has been read so far, so an oversized picture is refused before memory is
    // reserved for it.
    if (!Image::Pixels::fits(image.width, image.height)) {
        png_image_free(&image);
        return nullptr;
    }
    // Straight-alpha words in Cairo's channel order; premultiplied below.
    image.format = kLittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    auto pixels = Image::Pixels::create(static_cast<int>(image.width), static_cast<int>(image.height));
    // Passing the surface's own stride lets libpng fill its memory directly. If create() failed,
    // the read never ran and the reader's state still has to be freed.
    if (!pixels || !png_image_finish_read(&image, nullptr, pixels->data(), pixels->stride(), nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    // Must run exactly once: a second pass would darken translucent pixels again.
    premultiply(*pixels);
    cairo_surface_mark_dirty(pixels->surface);
    return pixels;
}

// Failures leave `pixels` null instead of returning early, so the handle is destroyed in one
// place.
std::shared_ptr<Image::Pixels> decodeJPEG(std::string_view bytes) {
    tjhandle handle = tjInitDecompress();
    if (!handle) return nullptr;
    auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    std::shared_ptr<Image::Pixels> pixels;
    // Reads only the header, so the size is checked before a bitmap is allocated.
    if (tjDecompressHeader3(handle, data, static_cast<unsigned long>(bytes.size()), &width, &height,
                            &subsampling, &colorspace) == 0 &&
        Image::Pixels::fits(width, height)) {
        pixels = Image::Pixels::create(width, height);
        int format = kLittleEndian ? TJPF_BGRA : TJPF_ARGB;  // alpha comes out opaque
        if (pixels && tjDecompress2(handle, data, static_cast<unsigned long>(bytes.size()), pixels->data(),
                                    width, pixels->stride(), height, format, TJFLAG_ACCURATEDCT) != 0) {
            // Drops the bitmap after a decoding error, so a partly filled picture is not handed
            // out.
            pixels.reset();
        }
    }
    tjDestroy(handle);
    if (pixels) cairo_surface_mark_dirty(pixels->surface);
    return pixels;
}

// Premultiplied ARGB words to straight-alpha bytes R, G, B, A.
void straightRow(const std::uint32_t* from, int width, unsigned char* to) {
    for (int x = 0; x < width; ++x, to += 4) {
        const std::uint32_t p = from[x];
        const std::uint32_t a = p >> 24;
        if (a == 255) {  // most of a screen: the channels as they are
            to[0] = static_cast<unsigned char>(p >> 16);
            to[1] = static_cast<unsigned char>(p >> 8);
            to[2] = static_cast<unsigned char>(p);
            to[3] = 255;
            continue;
        }
        // In premultiplied data no channel exceeds its alpha, which keeps the result within a
        // byte: a channel equal to alpha gives exactly 255.
        auto straight = [a](std::uint32_t c) { return a == 0 ? 0 : (c * 255 + a / 2) / a; };
        to[0] = static_cast<unsigned char>(straight((p >> 16) & 0xFF));
        to[1] = static_cast<unsigned char>(straight((p >> 8) & 0xFF));
        to[2] = static_cast<unsigned char>(straight(p & 0xFF));
        to[3] = static_cast<unsigned char>(a);
    }
}

// libpng calls this for each piece of output; the I/O pointer is the string that encodePNG()
// registered.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// substr() shortens itself to the input, so bytes shorter than the signature simply compare
// unequal.
bool startsWith(std::string_view bytes, std::string_view signature) {
    return bytes.substr(0, signature.size()) == signature;
}

}  // namespace

// The content decides the format; a file's extension plays no part.
std::shared_ptr<Image::Pixels> decodeImage(std::string_view bytes) {
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n")) return decodePNG(bytes);
    if (startsWith(bytes, "\xFF\xD8\xFF")) return decodeJPEG(bytes);
    return nullptr;
}

std::optional<std::string> encodePNG(const Image::Pixels& pixels) {
    const int w = pixels.width(), h = pixels.height();
    std::string out;
    // One row at a time in straight-alpha RGBA, so no second copy of the bitmap is made.
    std::vector<unsigned char> row(static_cast<std::size_t>(w) * 4);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // `info` is also null when `png` could not be created, so one test covers both, and the
    // destroy call accepts null pointers.
    if (!info || w <= 0 || h <= 0) {
        png_destroy_write_struct(&png, &info);
        return std::nullopt;
    }
    // libpng reports errors by jumping back here; nothing with a destructor starts after it.
    if (setjmp(png_jmpbuf(png))) {
        // Whatever had already been written to `out` is discarded, so callers get a whole PNG or
        // none.
        png_destroy_write_struct(&png, &info);
        return std::nullopt;
    }
    // Has to precede png_write_info(), which already produces output.
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Fast settings: screens are large flat areas, which the quickest deflate level and two cheap
    // row filters already pack well; the default's adaptive search over five filters at level 6
    // costs several times as long for a few per cent.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB | PNG_FILTER_UP);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        // Rows are located by stride, not by width, as a surface may pad them.
        straightRow(reinterpret_cast<const std::uint32_t*>(pixels.data() + y * pixels.stride()), w,
                    row.data());
        png_write_row(png, row.data());
    }
    // Writes the closing chunk, without which the file is incomplete; null means there is no
    // further metadata to add.
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::optional<std::string> encodeJPEG(const Image::Pixels& pixels, int quality) {
    tjhandle handle = tjInitCompress();
    if (!handle) return std::nullopt;
    // Starting from null makes TurboJPEG allocate the buffer itself, which is why it is released
    // with tjFree() and not free().
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The X skips the alpha byte, and the colours go in still premultiplied: white at alpha 128 is
    // stored as 128 and comes out mid-grey.
    int format = kLittleEndian ? TJPF_BGRX : TJPF_XRGB;
    std::optional<std::string> out;
    if (tjCompress2(handle, pixels.data(), pixels.width(), pixels.stride(), pixels.height(), format, &buffer,
                    &size, TJSAMP_420, quality, TJFLAG_ACCURATEDCT) == 0) {
        // Copies the bytes out while the library's buffer still exists.
        out.emplace(reinterpret_cast<const char*>(buffer), size);
    }
    tjFree(buffer);
    tjDestroy(handle);
    return out;
}

}  // namespace gfx::detail
