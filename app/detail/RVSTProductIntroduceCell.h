#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "detail/RVSTProductBaseCell.h"
#include "model/RVFlight.h"

namespace kit {
class AttributedLabel;
class Label;
class View;
}  // namespace kit

namespace ravo {

// One flight group of the package tab: its name over up to two legs (a group of three or more
// shows its first and last), each with ports and a plane between them, carrier and times. With a
// single group in the product the name is hidden and the legs move up 33 points, once per cell.
// A prototype of the free-tour table, "stProductIntroduceCell".
class RVSTProductIntroduceCell : public RVSTProductBaseCell {
public:
    using RVSTProductBaseCell::RVSTProductBaseCell;

    static constexpr const char* kReuseIdentifier = "stProductIntroduceCell";
    static std::shared_ptr<RVSTProductIntroduceCell> prototype();

    // Fills the legs; the second leg's labels show only for a group of two legs or more.
    void setDataWithArray(const std::vector<RVFlight>& group, std::uint64_t count);
    // Moves a view 33 points up.
    static void updateFrame(kit::View& view);
    void drawRect(const kit::Rect& rect) override;

    std::weak_ptr<kit::Label> lblFlightName;
    std::weak_ptr<kit::AttributedLabel> lblPort;
    std::weak_ptr<kit::Label> lblCompanyName;
    std::weak_ptr<kit::Label> lblDate;
    std::weak_ptr<kit::AttributedLabel> lblPortTwo;
    std::weak_ptr<kit::Label> lblCompanyNameTwo;
    std::weak_ptr<kit::Label> lblDateTwo;
    std::uint64_t flightCount = 0;
    bool isUpadate = false;
};

}  // namespace ravo
