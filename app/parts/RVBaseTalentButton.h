#pragma once

#include "kit/Button.h"

namespace ravo {

// A rounded text button (corner radius 15, clipped, no border) with house-blue titles in the
// normal and highlighted states.
class RVBaseTalentButton : public kit::Button {
public:
    explicit RVBaseTalentButton(const kit::Rect& frame = kit::Rect());
    void awakeFromNib() override;
    void initWithLoad();
};

}  // namespace ravo
