/*
 * Copies the two keys of a hot-search entry, "ImgUrl" and "KeyWord", into optional texts.
 */
#include "model/RVHotPoint5_3.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVHotPoint5_3 RVHotPoint5_3::hotWithDict(const nlohmann::json& dict) {
    RVHotPoint5_3 model;
    model.imgUrl = textField(dict, "ImgUrl");
    model.keyWord = textField(dict, "KeyWord");
    return model;
}

}  // namespace ravo
