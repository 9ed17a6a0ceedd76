/*
 * Turns a flat array of journey elements into groups of legs, one group per journey. A named
 * element opens a group and the nameless ones after it join that group, so the order of the array
 * decides the grouping. Each leg carries its journey's name and otherwise keeps its values as
 * JSON.
 */
#include "model/RVFlight.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVFlight RVFlight::getFlightWithDic(const nlohmann::json* dic, const std::string& name) {
    RVFlight flight;
    flight.Name = name;
    // With no dictionary the leg still exists, holding its name and default values.
    if (dic == nullptr) return flight;
    flight.AirDay = asIsField(*dic, "AirDay");
    flight.AirTypeName = asIsField(*dic, "AirTypeName");
    flight.CompanyName = asIsField(*dic, "CompanyName");
    flight.Days = asIsField(*dic, "Days");
    flight.EndCity = asIsField(*dic, "EndCity");
    flight.EndPort = asIsField(*dic, "EndPort");
    flight.EndStation = asIsField(*dic, "EndStation");
    flight.EndTime = asIsField(*dic, "EndTime");
    flight.FreeTourJouneryID = asIsField(*dic, "FreeTourJouneryID");
    flight.IsSplitDay = asIsField(*dic, "IsSplitDay");
    flight.JounertStartCityName = asIsField(*dic, "JounertStartCityName");
    flight.JouneryEndCityID = asIsField(*dic, "JouneryEndCityID");
    flight.JouneryEndCityName = asIsField(*dic, "JouneryEndCityName");
    flight.JouneryStartCityID = asIsField(*dic, "JouneryStartCityID");
    flight.PreTrafficID = asIsField(*dic, "PreTrafficID");
    flight.PreTrafficNo = asIsField(*dic, "PreTrafficNo");
    flight.SDate = asIsField(*dic, "SDate");
    flight.Space = asIsField(*dic, "Space");
    flight.SplitDayNum = asIsField(*dic, "SplitDayNum");
    flight.StartCity = asIsField(*dic, "StartCity");
    flight.StartPort = asIsField(*dic, "StartPort");
    flight.StartStation = asIsField(*dic, "StartStation");
    flight.StartTime = asIsField(*dic, "StartTime");
    flight.SupplierID = asIsField(*dic, "SupplierID");
    flight.SupplierName = asIsField(*dic, "SupplierName");
    flight.TrafficID = asIsField(*dic, "TrafficID");
    flight.TrafficName = asIsField(*dic, "TrafficName");
    flight.TrafficNo = asIsField(*dic, "TrafficNo");
    flight.TrafficSortNum = asIsField(*dic, "TrafficSortNum");
    flight.TrafficTicketName = asIsField(*dic, "TrafficTicketName");
    // From here the keys are lower case, unlike those above.
    flight.price = asIsField(*dic, "price");
    flight.sonprice = asIsField(*dic, "sonprice");
    flight.sonsonprice = asIsField(*dic, "sonsonprice");
    flight.total = asIsField(*dic, "total");
    return flight;
}

std::vector<std::vector<RVFlight>> RVFlight::getFlightListWithArr(const nlohmann::json& arr) {
    // Names "A", none, "B" give two groups: two legs named "A", then one named "B". Equal names in
    // a row still open separate groups.
    std::vector<std::vector<RVFlight>> groups;
    for (const nlohmann::json* element : jsonElements(&arr)) {
        // Only a text of at least one character names a journey.
        if (const std::string* name = nonEmptyText(jsonField(element, "Name"))) {
            // The group gets its first leg at once, so no group is ever empty and front() below is
            // valid.
            groups.emplace_back();
            groups.back().push_back(getFlightWithDic(jsonField(element, "ListFlight"), *name));
        } else if (!groups.empty()) {
            // A copy: appending may move the group's legs.
            const std::string currentName = groups.back().front().Name;
            // Reached only when a group is open; nameless elements before the first named one are
            // dropped.
            groups.back().push_back(getFlightWithDic(jsonField(element, "ListFlight"), currentName));
        }
    }
    return groups;
}

}  // namespace ravo
