/*
 * Works out which image to show, where it lies in the view, and how it is painted. `currentImage`
 * picks the image and `imageRect` places it; both drawing and the ink bounds go through these two,
 * so the area reported matches the area painted. A change to the placement in one of them must be
 * made in the other.
 */
#include "kit/ImageView.h"

#include <algorithm>

#include "gfx/Canvas.h"
#include "gfx/Image.h"

namespace kit {

ImageView::ImageView(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
}

ImageView::ImageView(std::shared_ptr<const gfx::Image> image) : ImageView(Rect()) {
    // The size is read before the pointer is moved into the member; a null image leaves an empty
    // frame.
    if (image) setFrame(Rect({0, 0}, image->size()));
    image_ = std::move(image);
}

void ImageView::setImage(std::shared_ptr<const gfx::Image> image) {
    // The frame stays as it is; the constructor that takes an image is what adopts its size.
    image_ = std::move(image);
}

std::shared_ptr<const gfx::Image> ImageView::currentImage() const {
    // Without a highlighted image, a highlighted view keeps showing the normal one.
    return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

Size ImageView::sizeThatFits(Size) const {
    return image_ ? image_->size() : Size{};
}

Rect ImageView::imageRect(Size s, const Rect& b, ContentMode mode) {
    double w = s.width, h = s.height;
    switch (mode) {
        case ContentMode::ScaleToFill:
        case ContentMode::Redraw:
            return b;
        case ContentMode::ScaleAspectFit:
        case ContentMode::ScaleAspectFill: {
            // An empty image would divide by zero below, so it gets the whole bounds.
            if (w <= 0 || h <= 0) return b;
            double sx = b.width() / w, sy = b.height() / h;
            // The smaller ratio fits the whole image, the larger covers the bounds. For a 200x100
            // image in 100x100 bounds the ratios are 0.5 and 1: fit gives 100x50 at y 25, fill
            // gives 200x100 at x -50.
            double scale = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
            w *= scale;
            h *= scale;
            return Rect(b.midX() - w / 2, b.midY() - h / 2, w, h);
        }
        case ContentMode::Center:
            // From here on the image keeps its own size, so one larger than the bounds sticks out
            // past the edges it is not aligned to.
            return Rect(b.midX() - w / 2, b.midY() - h / 2, w, h);
        case ContentMode::Top:
            return Rect(b.midX() - w / 2, b.y(), w, h);
        case ContentMode::Bottom:
            return Rect(b.midX() - w / 2, b.maxY() - h, w, h);
        case ContentMode::Left:
            return Rect(b.x(), b.midY() - h / 2, w, h);
        case ContentMode::Right:
            return Rect(b.maxX() - w, b.midY() - h / 2, w, h);
        case ContentMode::TopLeft:
            return Rect(b.x(), b.y(), w, h);
        case ContentMode::TopRight:
            return Rect(b.maxX() - w, b.y(), w, h);
        case ContentMode::BottomLeft:
            return Rect(b.x(), b.maxY() - h, w, h);
        case ContentMode::BottomRight:
            return Rect(b.maxX() - w, b.maxY() - h, w, h);
    }
    return b;
}

std::optional<Rect> ImageView::ownInkBounds() const {
    // A negative inset grows the rectangle by one point on each side; the image's area is then
    // added to it.
    Rect ink = bounds().insetBy(-1, -1);
    if (const auto image = currentImage()) {
        const Rect box(0, 0, bounds().width(), bounds().height());
        ink = ink.united(imageRect(image->size(), box, contentMode()));
    }
    return ink;
}

void ImageView::drawOwnContent(gfx::Canvas& canvas) const {
    auto image = currentImage();
    if (!image) return;
    Rect box(0, 0, bounds().width(), bounds().height());
    Rect target = imageRect(image->size(), box, contentMode());
    if (image->renderingMode() == gfx::RenderingMode::AlwaysTemplate) {
        canvas.drawImageTinted(*image, target, tintColor());
    } else {
        canvas.drawImage(*image, target);
    }
    // Painted over the image in the same rectangle, as a black tint at 30% opacity.
    if (dimmed_) canvas.drawImageTinted(*image, target, gfx::Color::black().withAlpha(0.3));
}

}  // namespace kit
