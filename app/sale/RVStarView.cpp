/*
 * Draws a row of five stars and fills the first ones. The constructor creates them and `setIndex`
 * later finds them by tag, so the tags must stay 1 to 5.
 */
#include "sale/RVStarView.h"

#include <algorithm>
#include <memory>

#include "gfx/Image.h"
#include "kit/ImageView.h"

namespace ravo {

namespace {
constexpr int kStars = 5;
}

RVStarView::RVStarView(const kit::Rect& frame) : kit::View(frame) {
    for (int tag = 1; tag <= kStars; ++tag) {
        auto star = std::make_shared<kit::ImageView>();
        star->setTag(tag);
        addSubview(star);
    }
    placeStars(30);
}

void RVStarView::awakeFromNib() {
    kit::View::awakeFromNib();
    // Overrides the wider spacing from the constructor: the third star moves from x = 60 to 40.
    placeStars(20);
}

void RVStarView::placeStars(double pitch) {
    for (int tag = 1; tag <= kStars; ++tag) {
        if (auto star = viewWithTag(tag)) star->setFrame(kit::Rect(pitch * (tag - 1), 5, 14, 13));
    }
}

void RVStarView::setIndex(std::uint64_t count) {
    // Limited before the cast, so a huge count can't overflow `int`; 7 fills five.
    const int filled = int(std::min<std::uint64_t>(count, kStars));
    for (int tag = 1; tag <= filled; ++tag) {
        if (auto star = std::dynamic_pointer_cast<kit::ImageView>(viewWithTag(tag)))
            star->setImage(gfx::Image::named("icon_star.png"));
    }
}

}  // namespace ravo
