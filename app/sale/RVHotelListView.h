#pragma once

#include <memory>

#include "kit/View.h"

namespace kit {
class Label;
}

namespace ravo {

class RVBaseImageView;
class RVStarView;
struct RVHotelList;

// One page of the hotel carousel, from the interface file "RVHotelListView": the hotel's first
// photo, name, room type and stars.
class RVHotelListView : public kit::View {
public:
    explicit RVHotelListView(const kit::Rect& frame = kit::Rect()) : kit::View(frame) {}

    static void registerNib();
    // The interface file's view (a bare one when it is not registered).
    static std::shared_ptr<RVHotelListView> load();

    std::weak_ptr<RVStarView> startView;
    std::weak_ptr<RVBaseImageView> imageView;
    std::weak_ptr<kit::Label> hotelNameLabel;
    std::weak_ptr<kit::Label> homeDetaiLabel;

    void setDataSource(const RVHotelList& hotel);
};

}  // namespace ravo
