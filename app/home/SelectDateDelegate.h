#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/PickerDate.h"

namespace ravo {

// The week-day names by index, 0 Sunday to 6 Saturday.
inline const std::vector<std::string>& weekList() {
    static const std::vector<std::string> names = {"星期日", "星期一", "星期二", "星期三",
                                                   "星期四", "星期五", "星期六"};
    return names;
}

// Hears each date chosen on the departure-date wheels.
class SelectDateDelegate {
public:
    virtual ~SelectDateDelegate() = default;
    virtual void selectDateWithyearWithPickDate(const std::optional<PickerDate>& pickDate) = 0;
};

}  // namespace ravo
