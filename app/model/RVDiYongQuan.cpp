/*
 * Copies a voucher's nine values as they come, with no conversion to text or number. Code that
 * shows or compares one, such as the price or the read mark, has to handle its JSON kind itself.
 */
#include "model/RVDiYongQuan.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVDiYongQuan RVDiYongQuan::dyqWithDict(const nlohmann::json& dict) {
    RVDiYongQuan model;
    model.Desc = asIsField(dict, "Desc");
    model.EnableDate = asIsField(dict, "EnableDate");
    model.ID = asIsField(dict, "ID");
    model.IsRead = asIsField(dict, "IsRead");
    model.Price = asIsField(dict, "Price");
    model.QuanCode = asIsField(dict, "QuanCode");
    model.QuanRecode = asIsField(dict, "QuanRecode");
    model.Type = asIsField(dict, "Type");
    model.UseArea = asIsField(dict, "UseArea");
    return model;
}

}  // namespace ravo
