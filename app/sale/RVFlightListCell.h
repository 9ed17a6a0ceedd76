#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/TableViewCell.h"

namespace kit {
class IndexPath;
class Label;
}  // namespace kit

namespace ravo {

class RVBottomCellView;
struct DayFlight;

// One day of the reference itinerary, from the interface file "RVFlightListCell": the day, its
// route as place names and transport icons side by side, and its sights.
class RVFlightListCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kReuseIdentifier = "CellIdentity";
    static void registerNib();
    static std::shared_ptr<RVFlightListCell> create();

    std::weak_ptr<kit::Label> dayLabel;
    std::weak_ptr<kit::Label> LineLabel;
    std::weak_ptr<kit::View> lineView;
    std::weak_ptr<kit::View> topView;
    std::weak_ptr<RVBottomCellView> bottomCellView;

    // `indexPath`'s row is the row within its page. A fill replaces the route of the last one.
    void setDataSourceWithDayList(const DayFlight& day, const kit::IndexPath& indexPath);
    // The icon of a transport code 1 to 4 (plane, train, ship, car); "" for any other.
    static std::string getImage(std::uint64_t code);

private:
    std::vector<std::shared_ptr<kit::View>> routeItems_;
};

}  // namespace ravo
