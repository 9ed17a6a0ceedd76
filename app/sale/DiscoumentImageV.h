#pragma once

#include <string>

#include "kit/ImageView.h"

namespace ravo {

// An image carrying white captions in 14 points; each caption is added over the earlier ones.
class DiscoumentImageV : public kit::ImageView {
public:
    explicit DiscoumentImageV(const kit::Rect& frame = kit::Rect()) : kit::ImageView(frame) {}

    // A caption at (10, 5), measured within 200 x 30 points.
    void setSatateImage(const std::string& text);
};

}  // namespace ravo
