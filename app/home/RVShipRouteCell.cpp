/*
 * Builds a cell whose single picture fills the content view and follows its size, cropping
 * whatever the aspect-fill scaling pushes past the edges.
 */
#include "home/RVShipRouteCell.h"

#include "kit/ImageView.h"

namespace ravo {

RVShipRouteCell::RVShipRouteCell(const kit::Rect& frame) : kit::CollectionViewCell(frame) {
    auto image = std::make_shared<kit::ImageView>(kit::Rect({0, 0}, frame.size));
    image->setContentMode(kit::ContentMode::ScaleAspectFill);
    image->setClipsToBounds(true);
    image->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth | kit::AutoresizingMask::FlexibleHeight);
    contentView()->addSubview(image);
    // The member is weak, so the picture lives only as long as the view tree holds it.
    imageShipRoute = image;
}

}  // namespace ravo
