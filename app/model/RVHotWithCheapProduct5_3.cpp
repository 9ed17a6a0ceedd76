/*
 * Turns one product object of the hot-search reply into a model of optional texts, looking each
 * field up by its exact key and leaving the dictionary unchanged.
 */
#include "model/RVHotWithCheapProduct5_3.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVHotWithCheapProduct5_3 RVHotWithCheapProduct5_3::productWithDict(const nlohmann::json& dict) {
    RVHotWithCheapProduct5_3 model;
    model.days = textField(dict, "Days");
    model.desc = textField(dict, "Desc");
    model.endTime = textField(dict, "EndTime");
    model.goTravelNum = textField(dict, "GoTravelNum");
    // Read from its own key, not worked out from GoTravelNum, so the two can differ if the reply
    // sends different values.
    model.goTravelNumInt = textField(dict, "GoTravelNumInt");
    model.iD = textField(dict, "ID");
    model.name = textField(dict, "Name");
    model.oldPrice = textField(dict, "OldPrice");
    model.orderBy = textField(dict, "OrderBy");
    model.picUrl = textField(dict, "PicUrl");
    model.price = textField(dict, "Price");
    model.sort = textField(dict, "Sort");
    model.startTime = textField(dict, "StartTime");
    model.ravoTravelClassID = textField(dict, "RavoTravelClassID");
    return model;
}

}  // namespace ravo
