#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/RVCity.h"
#include "model/RVDestinationClass.h"

namespace ravo {

// The query of the product list, edited in place by the list and its sheets.
struct RVListPgeModel {
    // "238" cruise (home screen), "0" search; sent as its integer value.
    std::optional<std::string> travelClassID;
    std::optional<std::string> queryType;
    // "不限", a month ("%lu年%lu月") or a day with its week-day name, as the filter sheet shows it.
    std::optional<std::string> goDateCondition;
    std::uint64_t priceRangeID = 0;
    std::uint64_t dayRangeID = 0;
    std::uint64_t orderBy = 1;
    std::optional<std::string> preDestination;
    std::optional<std::string> destination;
    std::optional<std::vector<RVDestinationClass>> arrWithDestinationClass;
    std::optional<std::string> searchKeyword;
    std::optional<std::string> searchStr;
    std::optional<RVCity> city;
    bool isSearch = false;
    bool isProductSearch = false;

    // "SearchContent" of the product search: the keyword chosen in the filter sheet when
    // there is one; else the destination's search text, falling back to the group for a
    // whole route ("全部") and to the destination otherwise; a single space when empty.
    std::string searchContent() const;
};

}  // namespace ravo
