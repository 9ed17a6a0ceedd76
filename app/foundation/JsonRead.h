#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/JsonValue.h"

// Reads of reply values that never throw, whatever the shape of the reply: a value of
// the wrong kind reads like a missing one where no conversion applies.
namespace ravo {

// The member `key` of `object` when it is a JSON object holding it, else nullptr.
const nlohmann::json* jsonField(const nlohmann::json* object, std::string_view key);
inline const nlohmann::json* jsonField(const nlohmann::json& object, std::string_view key) {
    return jsonField(&object, key);
}

// The member read as text (`toString`): absent when missing.
std::optional<std::string> textField(const nlohmann::json& object, std::string_view key);
// The member formatted with "%@": "(null)" when missing.
std::string formattedField(const nlohmann::json& object, std::string_view key);
// The member as a screen shows it: its text, empty when missing or JSON null (never "(null)"
// or "<null>" on screen).
std::string shownField(const nlohmann::json& object, std::string_view key);
// The member kept unconverted: null pointer when missing.
JsonValue asIsField(const nlohmann::json& object, std::string_view key);

// A copy of `value` to keep (nullptr stays nullptr).
JsonValue keepJson(const nlohmann::json* value);
// A text of at least one character held by `value`, else nullptr.
const std::string* nonEmptyText(const nlohmann::json* value);
bool isJsonNull(const nlohmann::json* value);

// The elements of an array value, in order; none for any other value (missing, null,
// text, object...).
std::vector<const nlohmann::json*> jsonElements(const nlohmann::json* array);
// A new list holding a copy of each element of an array value.
std::vector<JsonValue> keepElements(const nlohmann::json* array);

// One model per element of an array value, built by `make`, order kept.
template <class Make>
auto listOf(const nlohmann::json* array, Make make) {
    std::vector<std::invoke_result_t<Make&, const nlohmann::json&>> models;
    const auto elements = jsonElements(array);
    models.reserve(elements.size());
    for (const nlohmann::json* element : elements) models.push_back(make(*element));
    return models;
}

}  // namespace ravo
