#pragma once

#include <memory>

#include "kit/CollectionViewCell.h"

namespace kit {
class ImageView;
}

namespace ravo {

// A cruise route of the home screen: only its picture, across the whole cell.
class RVShipRouteCell : public kit::CollectionViewCell {
public:
    explicit RVShipRouteCell(const kit::Rect& frame = kit::Rect());

    std::weak_ptr<kit::ImageView> imageShipRoute;

    static constexpr const char* kReuseIdentifier = "shipRouteCell";
};

}  // namespace ravo
