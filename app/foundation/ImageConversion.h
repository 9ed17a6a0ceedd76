#pragma once

#include <memory>
#include <string>

#include "gfx/Color.h"
#include "gfx/Geometry.h"
#include "gfx/Image.h"

namespace kit {
class ImageView;
}

// Crops, scalings, tints, resizable variants and blurs of images. Every operation takes its
// images as arguments (an absent image gives no result) and returns a new image, or none when
// no bitmap can be made. "Image context" below means a fresh transparent canvas whose bitmap
// becomes the result.
namespace ravo {

// The pixels of the image's bitmap inside `pixelRect`, as an image of scale 1; none when the
// rectangle holds no pixel.
std::shared_ptr<gfx::Image> imageAtRect(const gfx::ImagePtr& image, const gfx::Rect& pixelRect);

// An image view with `frame` showing `image` resizable with `insets` as caps: stretched from
// system 6.0, tiled from 5.0, no image before 5.0.
std::shared_ptr<kit::ImageView> imageViewWithFrame(const gfx::ImagePtr& image, const gfx::Rect& frame,
                                                   const gfx::EdgeInsets& insets);

// The image stretched to exactly `size`, scale 1.
std::shared_ptr<gfx::Image> shrinkImage(const gfx::ImagePtr& image, gfx::Size size);

// The image made resizable with 20-point caps on all four sides (tiled).
std::shared_ptr<gfx::Image> resizableWithImage(const gfx::ImagePtr& image);

// An image of `size`, scale 1, filled with the colour.
std::shared_ptr<gfx::Image> imageWithColor(const gfx::Color& color, gfx::Size size);

// The PNG or JPEG image that the bytes spelled by the hexadecimal text encode; none otherwise.
std::shared_ptr<gfx::Image> imageWithHextring(const std::string& hex);

// The image's shape filled with the colour (at the screen's scale): the colour stays where the
// image has coverage, with the image's alpha.
std::shared_ptr<gfx::Image> imageWithTintColor(const gfx::ImagePtr& image, const gfx::Color& color);

// The image scaled to the width of `size`, keeping its aspect ratio (the height is ignored).
std::shared_ptr<gfx::Image> imageWithImageSimple(const gfx::ImagePtr& image, gfx::Size size);

// The source scaled to fill `targetSize` and cropped about its centre, scale 1. Logs
// "could not scale image" when no image comes out.
std::shared_ptr<gfx::Image> imageByScalingAndCroppingForSourceImage(const gfx::ImagePtr& source,
                                                                    gfx::Size targetSize);

// The image stretched into `size`, scale 1.
std::shared_ptr<gfx::Image> imageWithImage(const gfx::ImagePtr& image, gfx::Size size);

// Three passes of a square box convolution with edges extended. The box side comes from the
// level: levels outside [0.1 (single precision), 2.0] count as 0.5; n = level x 100, box side
// n - n mod 2 - 1 (0.5 -> 49, 2.0 -> 199). Logs "boxSize:<side>".
std::shared_ptr<gfx::Image> blurryImage(const gfx::ImagePtr& image, double level);

// A Gaussian blur over the whole grown extent (not cropped back), scale 1; a negative radius
// counts as 0.
std::shared_ptr<gfx::Image> applyBlurRadius(double radius, const gfx::ImagePtr& image);

}  // namespace ravo
