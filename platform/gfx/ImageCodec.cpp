#include "gfx/ImageCodec.h"

#include <png.h>
#include <turbojpeg.h>

#include <bit>
#include <cstring>
#include <vector>

#include "gfx/ImagePixels.h"

namespace gfx::detail {

namespace {

constexpr bool kLittleEndian = std::endian::native == std::endian::little;
// Premultiplies the straight-alpha 32-bit words of `pixels` in place.
void premultiply(Image::Pixels& pixels) {
    for (int y = 0; y < pixels.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels.data() + y * pixels.stride());
        for (int x = 0; x < pixels.width(); ++x) {
            std::uint32_t p = row[x];
            std::uint32_t a = p >> 24;
            if (a == 255) continue;
            auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
        }
    }
}

std::shared_ptr<Image::Pixels> decodePNG(std::string_view bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
    if (!Image::Pixels::fits(image.width, image.height)) {
        png_image_free(&image);
        return nullptr;
    }
    // Straight-alpha words in Cairo's channel order; premultiplied below.
    image.format = kLittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    auto pixels = Image::Pixels::create(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!pixels || !png_image_finish_read(&image, nullptr, pixels->data(), pixels->stride(), nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    premultiply(*pixels);
    cairo_surface_mark_dirty(pixels->surface);
    return pixels;
}

std::shared_ptr<Image::Pixels> decodeJPEG(std::string_view bytes) {
    tjhandle handle = tjInitDecompress();
    if (!handle) return nullptr;
    auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    std::shared_ptr<Image::Pixels> pixels;
    if (tjDecompressHeader3(handle, data, static_cast<unsigned long>(bytes.size()), &width, &height,
                            &subsampling, &colorspace) == 0 &&
        Image::Pixels::fits(width, height)) {
        pixels = Image::Pixels::create(width, height);
        int format = kLittleEndian ? TJPF_BGRA : TJPF_ARGB;  // alpha comes out opaque
        if (pixels && tjDecompress2(handle, data, static_cast<unsigned long>(bytes.size()), pixels->data(),
                                    width, pixels->stride(), height, format, TJFLAG_ACCURATEDCT) != 0) {
            pixels.reset();
        }
    }
    tjDestroy(handle);
    if (pixels) cairo_surface_mark_dirty(pixels->surface);
    return pixels;
}

bool startsWith(std::string_view bytes, std::string_view signature) {
    return bytes.substr(0, signature.size()) == signature;
}

}  // namespace

std::shared_ptr<Image::Pixels> decodeImage(std::string_view bytes) {
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n")) return decodePNG(bytes);
    if (startsWith(bytes, "\xFF\xD8\xFF")) return decodeJPEG(bytes);
    return nullptr;
}

std::optional<std::string> encodePNG(const Image::Pixels& pixels) {
    int w = pixels.width(), h = pixels.height();
    // Straight alpha, bytes R, G, B, A.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(pixels.data() + y * pixels.stride());
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = row[x];
            std::uint32_t a = p >> 24;
            auto straight = [a](std::uint32_t c) { return a == 0 ? 0 : (c * 255 + a / 2) / a; };
            unsigned char* out = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            out[0] = static_cast<unsigned char>(straight((p >> 16) & 0xFF));
            out[1] = static_cast<unsigned char>(straight((p >> 8) & 0xFF));
            out[2] = static_cast<unsigned char>(straight(p & 0xFF));
            out[3] = static_cast<unsigned char>(a);
        }
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr)) return std::nullopt;
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr))
        return std::nullopt;
    out.resize(size);
    return out;
}

std::optional<std::string> encodeJPEG(const Image::Pixels& pixels, int quality) {
    tjhandle handle = tjInitCompress();
    if (!handle) return std::nullopt;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    int format = kLittleEndian ? TJPF_BGRX : TJPF_XRGB;
    std::optional<std::string> out;
    if (tjCompress2(handle, pixels.data(), pixels.width(), pixels.stride(), pixels.height(), format, &buffer,
                    &size, TJSAMP_420, quality, TJFLAG_ACCURATEDCT) == 0) {
        out.emplace(reinterpret_cast<const char*>(buffer), size);
    }
    tjFree(buffer);
    tjDestroy(handle);
    return out;
}

}  // namespace gfx::detail
