#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

// The JSON type each request field of an action travels in, as the client's wire writes it: one
// table for every action, checked where each request is decoded.

// The refusal of the first field of `params` given in another JSON type than the wire of the
// action at `path` gives it ("<key>应为文本", "应为数字", "应为列表"); none when every field present
// fits, and for fields and actions the table does not name.
std::optional<std::string> wrongWireType(std::string_view path, const nlohmann::json& params);

}  // namespace devserver
