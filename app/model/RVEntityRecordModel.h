/*
 * Holds a card movement in which only the amount has a fixed type; the other three members need
 * their JSON kind checked before use.
 */
#pragma once

#include <string>
#include <vector>

#include "foundation/JsonValue.h"

namespace ravo {

// One movement on a stored-value card.
struct RVEntityRecordModel {
    JsonValue opType;
    std::string opMoney;
    JsonValue createTime;
    JsonValue note;

    static RVEntityRecordModel getModelWithDic(const nlohmann::json& dict);
    static std::vector<RVEntityRecordModel> getModelListWithArr(const nlohmann::json& arr);
};

}  // namespace ravo
