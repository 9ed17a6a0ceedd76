#pragma once

#include <memory>
#include <string>

#include "kit/TableViewCell.h"

namespace kit {
class Label;
}

namespace ravo {

struct RVTraffic5_3;

// One traffic leg, from the interface file "RVRVTrafficListCell": carrier, flight and cabin,
// the departure and arrival times, cities with their ports, and the two dates. (The labels
// named after prices show times and places.)
class RVRVTrafficListCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kReuseIdentifier = "CellIdentity";
    static constexpr double kRowHeight = 108;
    static void registerNib();
    static std::shared_ptr<RVRVTrafficListCell> create();

    std::weak_ptr<kit::View> headerView;
    std::weak_ptr<kit::Label> startPriceLabel;
    std::weak_ptr<kit::Label> startPriceDetailLable;
    std::weak_ptr<kit::Label> endPriceLabel;
    std::weak_ptr<kit::Label> endPriceDetailLabel;
    std::weak_ptr<kit::Label> portDetailLabel;
    std::weak_ptr<kit::Label> startTimeLabel;
    std::weak_ptr<kit::Label> endTimeLabel;

    void setDataSource(const RVTraffic5_3& leg);
    // "MM-dd" of the departure (as `SDate` writes it), or of the arrival `Days` − 1 days later
    // ("Days" 1: the same day; none or 0: the day before). Empty when `SDate` is no date.
    static std::string getDate(const RVTraffic5_3& leg, bool isStart);
};

}  // namespace ravo
