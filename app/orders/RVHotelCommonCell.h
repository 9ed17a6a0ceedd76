#pragma once

#include <array>
#include <functional>
#include <memory>

#include "kit/Geometry.h"
#include "kit/TableViewCell.h"

namespace kit {
class Button;
class Label;
}  // namespace kit

namespace ravo {

// A saved traveller in the traveller list, from the interface file "RVHotelCommonCell": the
// select mark, the name, phone and document lines and the edit button.
class RVHotelCommonCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static std::shared_ptr<RVHotelCommonCell> create();
    static void registerNib();
    static constexpr const char* kReuseIdentifier = "RVHotelCommonCell";
    static constexpr double kRowHeight = 90;

    std::weak_ptr<kit::Button> selectStateButton;
    std::weak_ptr<kit::Label> tourNameLabel;
    std::weak_ptr<kit::Label> tourHuZhaoLabel;
    std::weak_ptr<kit::Label> tourShenFenZhengLabel;
    std::weak_ptr<kit::Button> updateTours1;
    std::function<void(long tag)> UpdateTours;
    // The three lines' frames as the interface file places them.
    std::array<kit::Rect, 3> labelLayoutFrames;

    // The edit button: runs `UpdateTours` with the button's tag.
    void ClickUpdateTOURS();
    // Without the mark the lines start `shift` points further left and grow as wide.
    void placeLines(double shift);
};

}  // namespace ravo
