/*
 * Tells a JSON null, a missing pointer and a real value apart before it reads the extra item.
 */
#include "model/RVOtherProduct.h"

#include "foundation/JsonRead.h"

namespace ravo {

std::optional<RVOtherProduct> RVOtherProduct::getOtherProductWithDic(const nlohmann::json* dic) {
    if (isJsonNull(dic)) return std::nullopt;
    RVOtherProduct product;
    // Guards the dereferences below; the product returned here still has its default fields.
    if (dic == nullptr) return product;
    product.Type = asIsField(*dic, "Type");
    product.Name = asIsField(*dic, "Name");
    product.UserTime = asIsField(*dic, "UserTime");
    product.Price = asIsField(*dic, "Price");
    product.Unit = asIsField(*dic, "Unit");
    // jsonField receives the pointer itself here, and keepElements supplies the vector that the
    // member needs.
    product.Num = keepElements(jsonField(dic, "Num"));
    product.Desc = asIsField(*dic, "Desc");
    return product;
}

}  // namespace ravo
