#pragma once

#include <vector>

#include "foundation/JsonValue.h"

namespace ravo {

// One notice of a product (booking notes, visa notes and the like).
struct RVNoticeModel {
    JsonValue title;
    // HTML text.
    JsonValue content;
    JsonValue url;

    static RVNoticeModel noticeWithDic(const nlohmann::json& dict);
    static std::vector<RVNoticeModel> arrNoticeWithArr(const nlohmann::json& arr);
};

}  // namespace ravo
