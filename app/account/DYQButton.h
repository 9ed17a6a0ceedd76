#pragma once

#include "kit/Button.h"

namespace ravo {

// A tab button of the voucher page.
class DYQButton : public kit::Button {
public:
    using kit::Button::Button;

    // The normal title colour: white for the current tab, green for the others.
    void setButtonSelectState(bool selected);
};

}  // namespace ravo
