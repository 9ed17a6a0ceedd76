/*
 * Copies the five payment settings into optional texts without checking them, so a caller has to
 * test that each one is present before using it.
 */
#include "model/RVAlipayObj.h"

#include <nlohmann/json.hpp>

#include "foundation/JsonRead.h"

namespace ravo {

RVAlipayObj RVAlipayObj::alipayObjWithDict(const nlohmann::json& dict) {
    RVAlipayObj obj;
    obj.Partner = textField(dict, "Partner");
    obj.Seller = textField(dict, "Seller");
    obj.PrivateKey = textField(dict, "PrivateKey");
    obj.Alipaypublick = textField(dict, "Alipaypublick");
    obj.NotifyUrl = textField(dict, "NotifyUrl");
    return obj;
}

}  // namespace ravo
