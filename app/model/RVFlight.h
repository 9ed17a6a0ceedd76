#pragma once

#include <string>
#include <vector>

#include "foundation/JsonValue.h"

namespace ravo {

// A flight leg of a free-tour package, kept with the name of the journey it belongs to.
struct RVFlight {
    JsonValue AirDay;
    JsonValue AirTypeName;
    JsonValue CompanyName;
    JsonValue Days;
    JsonValue EndCity;
    JsonValue EndPort;
    JsonValue EndStation;
    JsonValue EndTime;
    JsonValue FreeTourJouneryID;
    JsonValue IsSplitDay;
    JsonValue JounertStartCityName;
    JsonValue JouneryEndCityID;
    JsonValue JouneryEndCityName;
    JsonValue JouneryStartCityID;
    JsonValue PreTrafficID;
    JsonValue PreTrafficNo;
    JsonValue SDate;
    JsonValue Space;
    JsonValue SplitDayNum;
    JsonValue StartCity;
    JsonValue StartPort;
    JsonValue StartStation;
    JsonValue StartTime;
    JsonValue SupplierID;
    JsonValue SupplierName;
    JsonValue TrafficID;
    JsonValue TrafficName;
    JsonValue TrafficNo;
    JsonValue TrafficSortNum;
    JsonValue TrafficTicketName;
    JsonValue price;
    JsonValue sonprice;
    JsonValue sonsonprice;
    JsonValue total;
    // Name of the leg's journey.
    std::string Name;

    // A leg from its dictionary (nullptr: a leg with every field empty but `Name`).
    static RVFlight getFlightWithDic(const nlohmann::json* dic, const std::string& name);
    // The legs of a "ListFlights" array grouped by journey: a named element opens a group,
    // the unnamed ones after it join that group, and legs before the first named element
    // belong to no group and are dropped.
    static std::vector<std::vector<RVFlight>> getFlightListWithArr(const nlohmann::json& arr);
};

}  // namespace ravo
