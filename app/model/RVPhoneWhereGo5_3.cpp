/*
 * Maps one suggestion object onto optional texts, using the same keys as RVHotWithCheapProduct5_3
 * except for "GoTravelNumInt", which is not read here.
 */
#include "model/RVPhoneWhereGo5_3.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVPhoneWhereGo5_3 RVPhoneWhereGo5_3::phoneWhereGOWithDict(const nlohmann::json& dict) {
    RVPhoneWhereGo5_3 model;
    model.days = textField(dict, "Days");
    model.desc = textField(dict, "Desc");
    model.endTime = textField(dict, "EndTime");
    model.goTravelNum = textField(dict, "GoTravelNum");
    // The key is "ID" while the member is iD; keys match by case, so the member's spelling would
    // not find it.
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
