#include "model/RVCity.h"

#include "foundation/Conversion.h"
#include "foundation/JsonRead.h"

namespace ravo {

RVCity RVCity::cityListWithDict(const nlohmann::json& dict) {
    RVCity city;
    // A JSON null or another kind of value reads as 0, like a missing key.
    city.ID = static_cast<std::uint64_t>(integerValue(jsonField(dict, "ID")));
    city.CityName = formattedField(dict, "CityName");
    city.FristName = formattedField(dict, "FristName");
    city.IsHot = formattedField(dict, "IsHot");
    city.IsHistory = 0;
    city.isCurrent = "1";
    return city;
}

}  // namespace ravo
