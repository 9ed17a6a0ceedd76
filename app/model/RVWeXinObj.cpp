/*
 * Fills the WeChat Pay configuration from one reply object.
 */
#include "model/RVWeXinObj.h"

#include <nlohmann/json.hpp>

#include "foundation/JsonRead.h"

namespace ravo {

RVWeXinObj RVWeXinObj::wexinObjWithDict(const nlohmann::json& dict) {
    RVWeXinObj obj;
    obj.PartnerId = textField(dict, "PartnerId");
    obj.PartnerKey = textField(dict, "PartnerKey");
    obj.AppId = textField(dict, "AppId");
    // JSON keys are case-sensitive: the key starts with a capital although the member does not.
    obj.appSecret = textField(dict, "AppSecret");
    obj.paySignKey = textField(dict, "PaySignKey");
    obj.NotifyUrl = textField(dict, "NotifyUrl");
    return obj;
}

}  // namespace ravo
