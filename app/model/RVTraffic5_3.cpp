/*
 * Maps one flight-leg object onto RVTraffic5_3. Each member has the same name as its reply key and
 * is read as optional text, with no conversion or check between related fields.
 */
#include "model/RVTraffic5_3.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVTraffic5_3 RVTraffic5_3::trafficeWithDict(const nlohmann::json& dict) {
    RVTraffic5_3 model;
    model.AirDay = textField(dict, "AirDay");
    model.AirTypeName = textField(dict, "AirTypeName");
    model.CompanyName = textField(dict, "CompanyName");
    model.Days = textField(dict, "Days");
    model.EndCity = textField(dict, "EndCity");
    model.EndPort = textField(dict, "EndPort");
    model.EndStation = textField(dict, "EndStation");
    model.EndTime = textField(dict, "EndTime");
    model.Fields1 = textField(dict, "Fields1");
    model.Fields2 = textField(dict, "Fields2");
    model.Fields3 = textField(dict, "Fields3");
    model.FreeTourJouneryID = textField(dict, "FreeTourJouneryID");
    // A flag kept as text: has_value() does not tell whether it is on, since an optional holding
    // "0" also tests true.
    model.IsSplitDay = textField(dict, "IsSplitDay");
    // The spelling belongs to the reply key. Changing the string alone would make the lookup miss.
    model.JounertStartCityName = textField(dict, "JounertStartCityName");
    model.JouneryEndCityID = textField(dict, "JouneryEndCityID");
    model.JouneryEndCityName = textField(dict, "JouneryEndCityName");
    // Compare this with the text "0" to find a first leg; it is not turned into a number.
    model.PreTrafficID = textField(dict, "PreTrafficID");
    model.PreTrafficNo = textField(dict, "PreTrafficNo");
    model.SDate = textField(dict, "SDate");
    model.Space = textField(dict, "Space");
    model.SplitDayNum = textField(dict, "SplitDayNum");
    model.StartCity = textField(dict, "StartCity");
    model.StartPort = textField(dict, "StartPort");
    model.StartStation = textField(dict, "StartStation");
    model.StartTime = textField(dict, "StartTime");
    model.SupplierID = textField(dict, "SupplierID");
    model.SupplierName = textField(dict, "SupplierName");
    model.TrafficID = textField(dict, "TrafficID");
    // The name is not split here, so a tail that begins with "<" is left for the reader of the
    // field.
    model.TrafficName = textField(dict, "TrafficName");
    model.TrafficNo = textField(dict, "TrafficNo");
    model.TrafficSortNum = textField(dict, "TrafficSortNum");
    model.TrafficTicketName = textField(dict, "TrafficTicketName");
    model.RavoFreeTourJouneryTrafficID = textField(dict, "RavoFreeTourJouneryTrafficID");
    // Prices stay text, and comparing them as strings would put "1000" before "900".
    model.price = textField(dict, "price");
    model.sonprice = textField(dict, "sonprice");
    model.sonsonprice = textField(dict, "sonsonprice");
    model.total = textField(dict, "total");
    return model;
}

}  // namespace ravo
