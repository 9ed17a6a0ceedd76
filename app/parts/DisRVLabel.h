#pragma once

#include "kit/Label.h"

namespace ravo {

// The small tag of discount rows: rounded corners (radius 3, clipped), a 1-point border and
// centred 14-point text, border and text in a translucent orange.
class DisRVLabel : public kit::Label {
public:
    explicit DisRVLabel(const kit::Rect& frame = kit::Rect());

    // The standard look; applied by every constructor.
    void initStateLabel();
    // Border and text in "#3188eb" instead of orange.
    void setLabelColor();
};

}  // namespace ravo
