/*
 * Reads the same hotel keys as RVHotelList, but keeps the values unconverted and the photos as
 * separate elements.
 */
#include "model/RVHotelModel.h"

#include "foundation/JsonRead.h"

namespace ravo {

// isOpen is not read from dict, so a hotel built here starts closed.
RVHotelModel RVHotelModel::getModelWithDic(const nlohmann::json& dict) {
    RVHotelModel model;
    model.Hsynopsis = asIsField(dict, "Hsynopsis");
    model.Rname = asIsField(dict, "Rname");
    model.Star = asIsField(dict, "Star");
    model.Hname = asIsField(dict, "Hname");
    model.HotelImages = keepElements(jsonField(dict, "HotelImages"));
    model.Address = asIsField(dict, "Address");
    model.Breakfast = asIsField(dict, "Breakfast");
    model.Cx = asIsField(dict, "Cx");
    model.Hid = asIsField(dict, "Hid");
    return model;
}

}  // namespace ravo
