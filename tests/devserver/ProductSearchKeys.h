#pragma once

#include <nlohmann/json.hpp>

namespace ravo::test {

// The keys of a product search as the list page sends them (without the common parameters):
// the first page of 15, every class, no filter, sorted by popularity.
inline nlohmann::json productSearchKeys() {
    return {{"SubjectCondition", ""},
            {"Count", "15"},
            {"Keyword", ""},
            {"ProductTypeCondition", "0"},
            {"SearchContent", " "},
            {"OrderBy", "1"},
            {"PriceRangeID", "0"},
            {"GoDateCondition", ""},
            {"QueryType", "0"},
            {"TravelClassID", "0"},
            {"Days", "0"},
            {"DayRangeID", "0"},
            {"StartIndex", "1"},
            {"ReqImageSize", {"340*308"}},
            {"StartCity", "0"}};
}

}  // namespace ravo::test
