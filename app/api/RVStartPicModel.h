#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "api/ManagedObjectHelper.h"

namespace store {
class Object;
}

namespace ravo {

// A start-up picture record of the object store: when it shows, what it shows and where a tap
// leads. Main thread only.
class RVStartPicModel : public ManagedObjectHelper<RVStartPicModel> {
public:
    static constexpr std::string_view kEntityName = "RVStartPicModel";

    explicit RVStartPicModel(std::shared_ptr<store::Object> object) : object_(std::move(object)) {}

    std::optional<std::string> startTime() const { return value("startTime"); }
    std::optional<std::string> endTime() const { return value("endTime"); }
    std::optional<std::string> htmlURL() const { return value("htmlURL"); }
    std::optional<std::string> isZoom() const { return value("isZoom"); }
    std::optional<std::string> url() const { return value("url"); }

    const std::shared_ptr<store::Object>& object() const { return object_; }

    // A new record in the main context (unsaved) from a reply object: "StartTime", "EndTime",
    // "URL" and "HtmlURL" as they come, "IsZoom" formatted as text. None without a store.
    static std::optional<RVStartPicModel> getModelWithDic(const nlohmann::json& dic);

private:
    std::optional<std::string> value(std::string_view attribute) const;

    std::shared_ptr<store::Object> object_;
};

}  // namespace ravo
