#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/Color.h"
#include "gfx/Geometry.h"
#include "gfx/Image.h"

namespace gfx {

// Raw pixels, four 8-bit channels a pixel (an image's premultiplied ARGB words), for work
// on the bytes themselves.
struct Bitmap {
    int width = 0;
    int height = 0;
    int bytesPerRow = 0;
    std::vector<std::uint8_t> data;  // bytesPerRow x height bytes
    bool operator==(const Bitmap&) const = default;
};

enum class ConvolveResult { Ok, InvalidKernelSize, BufferSizeMismatch };

// Bitmap operations behind the app's image helpers. Image contexts themselves are canvases
// (gfx::Canvas): fill, draw into rectangles with negative origins, destination-in, mask
// clips, then makeImage(). Results are new images; none when there is nothing to make.
class ImageOps {
public:
    static Bitmap bitmapOf(const Image& image);
    // An image over a copy of the bitmap; none when its sizes do not add up.
    static std::shared_ptr<Image> imageFrom(const Bitmap& bitmap, double scale = 1);

    // The pixels inside `pixelRect` (in the image's bitmap, made integral outwards, then cut
    // to the bitmap) as an upright image of `scale`; none when it holds no pixel.
    static std::shared_ptr<Image> crop(const Image& image, const Rect& pixelRect, double scale = 1);
    // The largest square of pixels about the image's centre, at scale 1.
    static std::shared_ptr<Image> centredSquare(const Image& image);
    // The part of the image that is not clear, with the clear pixel round it that the image
    // has (so that a filtered draw of the part matches one of the whole), as a copy at the
    // image's scale; `pixelRect` gets where it lies in the image's bitmap. The image itself
    // when that part is most of it; none when every pixel is clear.
    static std::shared_ptr<Image> inked(const std::shared_ptr<Image>& image, Rect& pixelRect);
    // The image turned as an EXIF `orientation` (1 to 8) asks, so that it stands upright: 6 turns
    // it a quarter clockwise, 8 a quarter anticlockwise, 3 half round, 2, 4, 5 and 7 mirror it
    // too. Orientation 1 or any other value gives the image itself.
    static std::shared_ptr<const Image> oriented(const std::shared_ptr<const Image>& image, int orientation);
    // The image stretched into a `size`-point image at `scale`.
    static std::shared_ptr<Image> scaled(const Image& image, Size size, double scale = 1);
    // The image's shape in `color` at `scale`: the colour fills the image's size, then the
    // image is drawn over it destination-in, so the colour stays where the image has alpha.
    static std::shared_ptr<Image> tinted(const Image& image, const Color& color, double scale);

    // Box convolution of four-channel 8-bit pixels: every channel of every pixel becomes the
    // rounded mean of the box around it, pixels beyond the edges repeating the edge pixel.
    // Box sides must be odd (1 to 65535). `destination` takes the source's geometry.
    static ConvolveResult boxConvolve(const Bitmap& source, Bitmap& destination, int boxWidth, int boxHeight);
    // Three passes of a square box, as an image of scale 1; none when the box is invalid.
    static std::shared_ptr<Image> boxBlurred(const Image& image, int boxSize);
    // Gaussian blur of standard deviation `radius` (negative counts as 0), as an image of scale
    // 1 covering the whole grown extent: the source plus ceil(3 x radius) pixels on every side,
    // transparent outside the source. Three box passes approximate the Gaussian.
    static std::shared_ptr<Image> gaussianBlurred(const Image& image, double radius);
};

}  // namespace gfx
