#pragma once

#include <memory>

#include "kit/TableViewCell.h"

namespace kit {
class Label;
}

namespace ravo {

class RVStarView;
struct RVHotelList;

// The head of a hotel page, from the interface file "RVHotelHeaderCell": name, room type,
// breakfast and stars.
class RVHotelHeaderCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kReuseIdentifier = "RVHotelHeaderCell";
    static void registerNib();
    static std::shared_ptr<RVHotelHeaderCell> create();

    std::weak_ptr<kit::Label> hotelNameLbel;
    std::weak_ptr<kit::Label> houseTypeLabel;
    std::weak_ptr<kit::Label> breakfastLabel;
    std::weak_ptr<RVStarView> starView;

    void setDataSource(const RVHotelList& hotel);
};

}  // namespace ravo
