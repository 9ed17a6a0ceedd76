/*
 * Reads product notices singly or as an array, the array form reusing the single-notice factory.
 */
#include "model/RVNoticeModel.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVNoticeModel RVNoticeModel::noticeWithDic(const nlohmann::json& dict) {
    RVNoticeModel model;
    model.title = asIsField(dict, "Title");
    // The content comes from the key "Desc"; there is no "Content" lookup.
    model.content = asIsField(dict, "Desc");
    model.url = asIsField(dict, "Url");
    return model;
}

std::vector<RVNoticeModel> RVNoticeModel::arrNoticeWithArr(const nlohmann::json& arr) {
    return listOf(&arr, noticeWithDic);
}

}  // namespace ravo
