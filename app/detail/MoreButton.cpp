/*
 * Places the title and image by overriding both content rectangles, which share titleWidth so the
 * image follows the title's right edge.
 */
#include "detail/MoreButton.h"

#include <cmath>

#include "gfx/Image.h"
#include "gfx/TextLayout.h"
#include "kit/Label.h"

namespace ravo {

namespace {

constexpr double kArrowGap = 6;

}  // namespace

double MoreButton::titleWidth() const {
    // Rounded up so a fraction of a point cannot cut the title.
    return std::ceil(gfx::TextLayout::width(currentTitle(), titleLabel()->font()));
}

kit::Rect MoreButton::titleRectForContentRect(const kit::Rect& content) const {
    const double width = titleWidth();
    const double height = std::ceil(titleLabel()->font().lineHeight());
    return kit::Rect(content.x() + (content.width() - width) / 2, content.y() + (content.height() - height) / 2,
                     width, height);
}

kit::Rect MoreButton::imageRectForContentRect(const kit::Rect& content) const {
    auto image = currentImage();
    if (!image) return {};
    const kit::Size size = image->size();
    // In content 100 wide, a title of 40 spans 30 to 70 and the image starts at 76.
    const double x = content.x() + (content.width() + titleWidth()) / 2 + kArrowGap;
    return kit::Rect(x, content.y() + (content.height() - size.height) / 2, size.width, size.height);
}

}  // namespace ravo
