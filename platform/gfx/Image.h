#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace gfx {

enum class RenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };
enum class ResizingMode { Tile, Stretch };
enum class ImageOrientation { Up, Down, Left, Right };

// An immutable bitmap with a scale: its point size is its pixel size divided by the scale.
// Pixels are 8 bits per channel, premultiplied ARGB in native 32-bit words (Cairo's ARGB32).
// Images made from bundle resources keep their resource name, so tests can tell which
// picture a view shows. Variants (rendering mode, cap insets) share the pixels. Decoded
// images are upright (orientation Up); bytes per row come from the bitmap (a multiple of 4).
// No bitmap is larger than 32767 pixels a side or 64 megapixels. Images may be
// made and read on any thread.
class Image {
public:
    struct Pixels;  // defined by the implementation

    // A bundle image by name (sys::Bundle's lookup at the device's screen scale), with or
    // without ".png"; explicit "@2x" names are honoured, and a plain name resolves to its "@2x"
    // file on a scale-2 screen when one exists. Empty or missing name: none. Decoded files are
    // kept for later calls.
    static std::shared_ptr<Image> named(const std::string& name);
    // PNG or JPEG bytes; none for anything else.
    static std::shared_ptr<Image> fromData(const std::string& bytes, double scale = 1.0);
    static std::shared_ptr<Image> fromFile(const std::filesystem::path& path, double scale = 1.0);
    // A photo of the library or the camera as it is meant to be seen: a JPEG turned upright by
    // its EXIF orientation (a phone held upright stores its pictures on their side).
    static std::shared_ptr<const Image> photoFromFile(const std::filesystem::path& path);
    // A copy of a Cairo image surface (a web page's picture), at the surface's device scale;
    // none for another kind of surface or a size that does not fit.
    static std::shared_ptr<Image> fromSurface(cairo_surface_t* surface);
    // A transparent bitmap of the given pixel size.
    static std::shared_ptr<Image> blank(int pixelWidth, int pixelHeight, double scale = 1.0);

    Size size() const;  // points
    double scale() const { return scale_; }
    int pixelWidth() const;
    int pixelHeight() const;
    int bytesPerRow() const;
    ImageOrientation orientation() const { return orientation_; }
    const std::string& resourceName() const { return resourceName_; }

    RenderingMode renderingMode() const { return renderingMode_; }
    std::shared_ptr<Image> withRenderingMode(RenderingMode mode) const;

    const EdgeInsets& capInsets() const { return capInsets_; }
    ResizingMode resizingMode() const { return resizingMode_; }
    bool isResizable() const { return resizable_; }
    std::shared_ptr<Image> resizable(const EdgeInsets& caps, ResizingMode mode) const;
    // The older stretchable form: a left cap of `leftCapWidth` points and a right cap of the rest
    // but one point, likewise top and bottom; a cap of 0 stretches that whole direction.
    std::shared_ptr<Image> stretchable(double leftCapWidth, double topCapHeight) const;

    // Unpremultiplied RGBA of one pixel (0-255 each), for tests and bitmap helpers.
    std::uint32_t rgbaAt(int x, int y) const;

    std::optional<std::string> pngData() const;
    // Quality 0..1 (to 1..100); the alpha is dropped, so transparent parts come out black.
    std::optional<std::string> jpegData(double quality) const;
    bool writePNG(const std::filesystem::path& path) const;

    const std::shared_ptr<Pixels>& pixels() const { return pixels_; }
    Image(std::shared_ptr<Pixels> pixels, double scale, std::string resourceName = {});

private:
    std::shared_ptr<Pixels> pixels_;
    double scale_ = 1;
    std::string resourceName_;
    ImageOrientation orientation_ = ImageOrientation::Up;
    RenderingMode renderingMode_ = RenderingMode::Automatic;
    EdgeInsets capInsets_;
    ResizingMode resizingMode_ = ResizingMode::Stretch;
    bool resizable_ = false;
};

using ImagePtr = std::shared_ptr<const Image>;

}  // namespace gfx
