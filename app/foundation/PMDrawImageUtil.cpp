/*
 * Draws plain shapes and masked fills in code. Each function opens a canvas of scale 1, fills it
 * and returns the finished bitmap; drawMask also gives the result the scale of its source image.
 */
#include "foundation/PMDrawImageUtil.h"

#include "gfx/Canvas.h"

namespace ravo {

std::shared_ptr<gfx::Image> PMDrawImageUtil::drawImageOfSize(gfx::Size size, const gfx::Color& color) {
    gfx::Canvas canvas(size, 1);
    canvas.fillEllipse({{0, 0}, size}, color);
    return canvas.makeImage();
}

std::shared_ptr<gfx::Image> PMDrawImageUtil::drawImageRectOfSize(gfx::Size size, const gfx::Color& color) {
    gfx::Canvas canvas(size, 1);
    canvas.fillRect({{0, 0}, size}, color);
    return canvas.makeImage();
}

std::shared_ptr<gfx::Image> PMDrawImageUtil::drawbackgoundImageImageOfSize(gfx::Size size,
                                                                           const gfx::Color& onColor,
                                                                           const gfx::Color& offColor) {
    gfx::Canvas canvas(size, 1);
    // The right half starts where the left one ends: a width of 50 gives 0 to 25 and 25 to 50.
    const double half = size.width / 2;
    canvas.fillRect({0, 0, half, size.height}, onColor);
    canvas.fillRect({half, 0, half, size.height}, offColor);
    return canvas.makeImage();
}

std::shared_ptr<gfx::Image> PMDrawImageUtil::drawMask(
    const gfx::Color& color, [[maybe_unused]] const std::optional<gfx::Color>& foregroundColor,
    const gfx::ImagePtr& image) {
    if (!image) return nullptr;
    // Measured in pixels, not points, so at canvas scale 1 each mask pixel meets one canvas pixel
    // and no detail is lost.
    const gfx::Rect rect(0, 0, image->pixelWidth(), image->pixelHeight());
    gfx::Canvas canvas(rect.size, 1);
    // The clip must be set before the fill, or the whole rectangle would be coloured.
    canvas.clipToMask(*image, rect);
    canvas.fillRect(rect, gfx::Color(color.red(), color.green(), color.blue(), color.alpha()));
    const std::shared_ptr<gfx::Image> drawn = canvas.makeImage();
    if (!drawn) return nullptr;
    // The same pixels are wrapped again with the source's scale: 40 x 40 pixels at scale 2 measure
    // 20 x 20 points, as the source does.
    return std::make_shared<gfx::Image>(drawn->pixels(), image->scale());
}

}  // namespace ravo
