#pragma once

#include <memory>

#include "kit/CollectionReusableView.h"

namespace kit {
class Label;
}

namespace ravo {

// The heading above the cruise-line grid of the home screen.
class RVCruiseShipComHeadeView : public kit::CollectionReusableView {
public:
    explicit RVCruiseShipComHeadeView(const kit::Rect& frame = kit::Rect());

    std::weak_ptr<kit::Label> lblTitle;

    static constexpr const char* kReuseIdentifier = "cruiseShipComHeadeView";
};

}  // namespace ravo
