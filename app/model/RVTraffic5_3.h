/*
 * Plain value record for one flight leg, with optional text throughout. Copies are independent of
 * each other, and trafficeWithDict fills a new one from JSON. The JSON type is only
 * forward-declared, so code that builds or reads such a value needs the full library header.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace ravo {

// A flight leg of one departure, as the older flight page shows it.
struct RVTraffic5_3 {
    // Here and below, an unset optional must be tested or read with value_or; dereferencing it is
    // undefined behaviour.
    std::optional<std::string> AirDay;
    std::optional<std::string> AirTypeName;
    std::optional<std::string> CompanyName;
    std::optional<std::string> Days;
    std::optional<std::string> EndCity;
    std::optional<std::string> EndPort;
    std::optional<std::string> EndStation;
    std::optional<std::string> EndTime;
    std::optional<std::string> Fields1;
    std::optional<std::string> Fields2;
    std::optional<std::string> Fields3;
    std::optional<std::string> FreeTourJouneryID;
    // SplitDayNum is a separate text, and nothing in this struct keeps the two in step.
    std::optional<std::string> IsSplitDay;
    // Spelled "Jounert" here but "Jounery" in the end-city members, following the reply keys.
    std::optional<std::string> JounertStartCityName;
    std::optional<std::string> JouneryEndCityID;
    std::optional<std::string> JouneryEndCityName;
    // "0" for the first leg of a journey.
    std::optional<std::string> PreTrafficID;
    std::optional<std::string> PreTrafficNo;
    std::optional<std::string> SDate;
    std::optional<std::string> Space;
    std::optional<std::string> SplitDayNum;
    std::optional<std::string> StartCity;
    std::optional<std::string> StartPort;
    std::optional<std::string> StartStation;
    std::optional<std::string> StartTime;
    std::optional<std::string> SupplierID;
    std::optional<std::string> SupplierName;
    std::optional<std::string> TrafficID;
    // Flight name, possibly followed by a part that begins with "<".
    std::optional<std::string> TrafficName;
    std::optional<std::string> TrafficNo;
    std::optional<std::string> TrafficSortNum;
    std::optional<std::string> TrafficTicketName;
    std::optional<std::string> RavoFreeTourJouneryTrafficID;
    std::optional<std::string> price;
    std::optional<std::string> sonprice;
    std::optional<std::string> sonsonprice;
    std::optional<std::string> total;

    static RVTraffic5_3 trafficeWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
