#pragma once

#include <memory>
#include <optional>

#include "gfx/Color.h"
#include "gfx/Geometry.h"
#include "gfx/Image.h"

namespace ravo {

// Small images drawn in code, each in a transparent image context of the given size at scale 1
// unless said otherwise.
class PMDrawImageUtil {
public:
    // The ellipse inscribed in (0, 0, width, height), the corners left transparent.
    static std::shared_ptr<gfx::Image> drawImageOfSize(gfx::Size size, const gfx::Color& color);
    // The whole rectangle filled.
    static std::shared_ptr<gfx::Image> drawImageRectOfSize(gfx::Size size, const gfx::Color& color);
    // A switch background: the left half in `onColor`, the right half in `offColor`.
    static std::shared_ptr<gfx::Image> drawbackgoundImageImageOfSize(gfx::Size size,
                                                                     const gfx::Color& onColor,
                                                                     const gfx::Color& offColor);
    // The image's shape (its alpha as a mask over its pixel rectangle) filled with `color`'s red,
    // green, blue and alpha, at the image's scale. `foregroundColor` takes no part; a grey colour
    // fills with its grey. None for an absent image.
    static std::shared_ptr<gfx::Image> drawMask(const gfx::Color& color,
                                                const std::optional<gfx::Color>& foregroundColor,
                                                const gfx::ImagePtr& image);
};

}  // namespace ravo
