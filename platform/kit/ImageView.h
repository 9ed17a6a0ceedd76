#pragma once

#include <memory>

#include "kit/View.h"

namespace gfx {
class Image;
}

namespace kit {

// Shows an image as its content mode places it (scale to fill by default). Created with an
// image, it takes the image's natural size. Template images are drawn in the tint colour.
// Image views take no touches unless user interaction is switched on.
class ImageView : public View {
public:
    explicit ImageView(const Rect& frame = Rect());
    explicit ImageView(std::shared_ptr<const gfx::Image> image);

    const std::shared_ptr<const gfx::Image>& image() const { return image_; }
    void setImage(std::shared_ptr<const gfx::Image> image);
    const std::shared_ptr<const gfx::Image>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<const gfx::Image> image) {
        highlightedImage_ = std::move(image);
    }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    // Drawn darker (the image of a pressed button).
    bool isDimmed() const { return dimmed_; }
    void setDimmed(bool dimmed) { dimmed_ = dimmed; }

    // The image shown now (the highlighted one while highlighted, when set).
    std::shared_ptr<const gfx::Image> currentImage() const;
    Size sizeThatFits(Size size) const override;
    void drawOwnContent(gfx::Canvas& canvas) const override;
    // The picture may reach beyond the bounds (aspect fill, centred).
    std::optional<Rect> ownInkBounds() const override;

    // Where an image of `imageSize` goes in `bounds` for `mode`.
    static Rect imageRect(Size imageSize, const Rect& bounds, ContentMode mode);

private:
    std::shared_ptr<const gfx::Image> image_;
    std::shared_ptr<const gfx::Image> highlightedImage_;
    bool highlighted_ = false;
    bool dimmed_ = false;
};

}  // namespace kit
