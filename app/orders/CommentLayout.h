#pragma once

#include "kit/Geometry.h"

// Measures the comment form and the submitted-comment page share.
namespace ravo::CommentLayout {

inline constexpr double kPhotoRowHeight = 90;
// The photo descriptions' text views, told apart from the comment's.
inline constexpr long kDescriptionTag = 401;

// Star `star` (1 to 5) of a score row.
inline kit::Rect starFrame(int star) {
    return kit::Rect(90 + 34 * (star - 1), 2, 30, 30);
}

}  // namespace ravo::CommentLayout
