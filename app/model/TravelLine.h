#pragma once

#include <string>
#include <vector>

#include "foundation/JsonValue.h"
#include "model/Travels.h"

namespace ravo {

// The departure calendar of one product, with the traveller counts the departure screens edit.
struct TravelLine {
    std::vector<Travels> TravelLines;
    JsonValue MinPerson;
    JsonValue MaxPerson;
    // Children chosen on the departure screen, as text.
    std::string childs = "0";
    // Adults chosen on the departure screen: starts as the "MinPerson" value, the screens write it back as
    // text.
    JsonValue persons;

    static TravelLine travelWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
