/*
 * Makes new images from given ones, either by drawing into a fresh canvas or by calling
 * gfx::ImageOps. The scaling functions end in drawnInto, which gives results of scale 1, and
 * differ in the size and rectangle they work out beforehand. The blurs and the tint work through
 * ImageOps, and the resizable variants only ask the image for a version of itself with caps.
 */
#include "foundation/ImageConversion.h"

#include <cmath>

#include "foundation/ConverUtil.h"
#include "gfx/Canvas.h"
#include "gfx/ImageOps.h"
#include "kit/ImageView.h"
#include "sys/Device.h"
#include "sys/Log.h"

namespace ravo {

namespace {

// The image drawn into `rect` of an image context of `size` at scale 1.
std::shared_ptr<gfx::Image> drawnInto(const gfx::Image& image, gfx::Size size, const gfx::Rect& rect) {
    gfx::Canvas canvas(size, 1);
    canvas.drawImage(image, rect);
    return canvas.makeImage();
}

// The check for an absent image sits here, so shrinkImage and imageWithImage can pass theirs on
// unchecked.
std::shared_ptr<gfx::Image> stretched(const gfx::ImagePtr& image, gfx::Size size) {
    if (!image) return nullptr;
    return drawnInto(*image, size, {{0, 0}, size});
}

int boxSizeForLevel(double level) {
    // The lower bound is the single-precision 0.1, so exactly 0.1 is out of range too; a level
    // that is not a number is out of range as well.
    if (!(level >= static_cast<double>(0.1f) && level <= 2.0)) level = 0.5;
    const int n = static_cast<int>(level * 100);
    // The result is odd whatever n is, which gives the box a centre pixel. Level 0.75 gives n = 75
    // and a side of 75 - 1 - 1 = 73; accepted levels give sides from 9 to 199.
    return n - n % 2 - 1;
}

}  // namespace

std::shared_ptr<gfx::Image> imageAtRect(const gfx::ImagePtr& image, const gfx::Rect& pixelRect) {
    if (!image) return nullptr;
    return gfx::ImageOps::crop(*image, pixelRect);
}

std::shared_ptr<kit::ImageView> imageViewWithFrame(const gfx::ImagePtr& image, const gfx::Rect& frame,
                                                   const gfx::EdgeInsets& insets) {
    auto view = std::make_shared<kit::ImageView>(frame);
    const double version = sys::Device::versionNumber();
    // With no image or an older system the caller still gets a view with the frame, just without a
    // picture.
    if (image && version >= 5.0) {
        view->setImage(
            image->resizable(insets, version >= 6.0 ? gfx::ResizingMode::Stretch : gfx::ResizingMode::Tile));
    }
    return view;
}

std::shared_ptr<gfx::Image> shrinkImage(const gfx::ImagePtr& image, gfx::Size size) {
    return stretched(image, size);
}

std::shared_ptr<gfx::Image> resizableWithImage(const gfx::ImagePtr& image) {
    if (!image) return nullptr;
    return image->resizable({20, 20, 20, 20}, gfx::ResizingMode::Tile);
}

std::shared_ptr<gfx::Image> imageWithColor(const gfx::Color& color, gfx::Size size) {
    gfx::Canvas canvas(size, 1);
    canvas.fillRect({{0, 0}, size}, color);
    return canvas.makeImage();
}

std::shared_ptr<gfx::Image> imageWithHextring(const std::string& hex) {
    const std::optional<std::string> bytes = ConverUtil::parseHexToByteArray(hex);
    // Text that cannot be read as bytes ends here; bytes that are no image are left to fromData.
    if (!bytes) return nullptr;
    return gfx::Image::fromData(*bytes);
}

std::shared_ptr<gfx::Image> imageWithTintColor(const gfx::ImagePtr& image, const gfx::Color& color) {
    if (!image) return nullptr;
    return gfx::ImageOps::tinted(*image, color, sys::Device::facts().scale);
}

std::shared_ptr<gfx::Image> imageWithImageSimple(const gfx::ImagePtr& image, gfx::Size size) {
    if (!image) return nullptr;
    const gfx::Size original = image->size();
    // The height follows the change in width: a 200 x 100 image asked for at width 50 becomes 50 x
    // 25.
    const gfx::Size scaledSize{size.width, original.height * size.width / original.width};
    return stretched(image, scaledSize);
}

std::shared_ptr<gfx::Image> imageByScalingAndCroppingForSourceImage(const gfx::ImagePtr& source,
                                                                    gfx::Size targetSize) {
    std::shared_ptr<gfx::Image> result;
    if (source) {
        const gfx::Size size = source->size();
        gfx::Rect target{{0, 0}, targetSize};
        // With equal sizes the target stays the whole canvas and no factors are needed.
        if (size != targetSize) {
            const double widthFactor = targetSize.width / size.width;
            const double heightFactor = targetSize.height / size.height;
            // The larger factor makes the image cover both sides, leaving an overhang on one of
            // them. A 200 x 100 source for a 100 x 100 target has factors 0.5 and 1, so it is
            // drawn at 200 x 100.
            const double factor = widthFactor > heightFactor ? widthFactor : heightFactor;
            target.size = {size.width * factor, size.height * factor};
            if (widthFactor > heightFactor) {
                target.origin.y = (targetSize.height - target.size.height) * 0.5;
            } else if (widthFactor < heightFactor) {
                // The overhang is split evenly by a negative origin: (100 - 200) * 0.5 = -50 in
                // that example, so 50 is cut off at the left and at the right.
                target.origin.x = (targetSize.width - target.size.width) * 0.5;
            }
        }
        result = drawnInto(*source, targetSize, target);
    }
    // Reached both for an absent source and for a canvas that gave no image.
    if (!result) sys::Log::system("could not scale image");
    return result;
}

std::shared_ptr<gfx::Image> imageWithImage(const gfx::ImagePtr& image, gfx::Size size) {
    return stretched(image, size);
}

std::shared_ptr<gfx::Image> blurryImage(const gfx::ImagePtr& image, double level) {
    const int boxSize = boxSizeForLevel(level);
    // Logged before the image is checked, so the line appears for an absent image too.
    sys::Log::system("boxSize:" + std::to_string(boxSize));
    if (!image) return nullptr;
    gfx::Bitmap copy = gfx::ImageOps::bitmapOf(*image);
    gfx::Bitmap second = copy;
    // All three bitmaps start as copies of the image, so they share its dimensions and each pass
    // has a destination of the right size.
    gfx::Bitmap result = copy;
    // The passes go from copy to second, back to copy and then to result, so no pass reads the
    // bitmap it is writing. Repeating a box blur three times comes close to a Gaussian one.
    gfx::ImageOps::boxConvolve(copy, second, boxSize, boxSize);
    gfx::ImageOps::boxConvolve(second, copy, boxSize, boxSize);
    const gfx::ConvolveResult last = gfx::ImageOps::boxConvolve(copy, result, boxSize, boxSize);
    // A failure of the last pass is only logged; an image is still made from whatever result
    // holds.
    if (last != gfx::ConvolveResult::Ok) {
        sys::Log::system("error from convolution " + std::to_string(static_cast<long>(last)));
    }
    return gfx::ImageOps::imageFrom(result, 1);
}

std::shared_ptr<gfx::Image> applyBlurRadius(double radius, const gfx::ImagePtr& image) {
    if (!image) return nullptr;
    return gfx::ImageOps::gaussianBlurred(*image, radius);
}

}  // namespace ravo
