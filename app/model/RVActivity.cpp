/*
 * Reads an activity entry from its dictionary into optional texts, so an absent value can be told
 * from an empty one. Each key is the member's name with a capital first letter, as "HotTree" for
 * hotTree.
 */
#include "model/RVActivity.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVActivity RVActivity::activityWithDict(const nlohmann::json& dict) {
    RVActivity model;
    model.activityUrl = textField(dict, "ActivityUrl");
    model.hotTree = textField(dict, "HotTree");
    model.iD = textField(dict, "ID");
    model.name = textField(dict, "Name");
    // The one value kept as JSON, so its reader has to check its kind.
    model.productID = asIsField(dict, "ProductID");
    model.topicsID = textField(dict, "TopicsID");
    model.topicsImgUrl = textField(dict, "TopicsImgUrl");
    model.topicsImgUrlHorizontal = textField(dict, "TopicsImgUrlHorizontal");
    model.topicsName = textField(dict, "TopicsName");
    model.type = textField(dict, "Type");
    model.userAlreadyShare = textField(dict, "UserAlreadyShare");
    model.ravoTravelClassID = textField(dict, "RavoTravelClassID");
    return model;
}

}  // namespace ravo
