/*
 * Copies a start-picture reply into a freshly created store object, whose attributes the getters
 * then read back by name through value().
 */
#include "api/RVStartPicModel.h"

#include <nlohmann/json.hpp>

#include "foundation/JsonRead.h"
#include "store/Object.h"

namespace ravo {

// A model built around a null object is allowed and reads as none for every attribute.
std::optional<std::string> RVStartPicModel::value(std::string_view attribute) const {
    return object_ ? object_->value(attribute) : std::nullopt;
}

std::optional<RVStartPicModel> RVStartPicModel::getModelWithDic(const nlohmann::json& dic) {
    auto model = createNew();
    if (!model) return std::nullopt;
    store::Object& object = *model->object_;
    object.setValue("startTime", textField(dic, "StartTime"));
    object.setValue("endTime", textField(dic, "EndTime"));
    object.setValue("isZoom", formattedField(dic, "IsZoom"));
    object.setValue("url", textField(dic, "URL"));
    object.setValue("htmlURL", textField(dic, "HtmlURL"));
    return model;
}

}  // namespace ravo
