/*
 * Builds one booking note, whose description may be absent while its title is a plain string.
 */
#include "model/ProductCost.h"

#include "foundation/JsonRead.h"

namespace ravo {

ProductCost ProductCost::productCostWithDict(const nlohmann::json& dict) {
    ProductCost model;
    model.CostDesc = textField(dict, "Desc");
    model.CostTitle = formattedField(dict, "Title");
    // Keeps keys other than the two above reachable.
    model.dict = keepJson(&dict);
    return model;
}

}  // namespace ravo
