#pragma once

#include <cstdint>

#include "kit/View.h"

namespace ravo {

// Five star images (tags 1 to 5, 14 x 13 points, 5 points below the top), of which `setIndex`
// fills the first ones. Stars stand 30 points apart when made in code and 20 apart when they
// come from an interface file.
class RVStarView : public kit::View {
public:
    explicit RVStarView(const kit::Rect& frame = kit::Rect());
    void awakeFromNib() override;

    // Fills the first `count` stars (at most five); the others keep their image.
    void setIndex(std::uint64_t count);

private:
    void placeStars(double pitch);
};

}  // namespace ravo
