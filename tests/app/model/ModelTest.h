#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "foundation/JsonValue.h"

namespace ravo::test {

// What an as-is field holds: the JSON value, or no value when the key was missing.
inline std::optional<nlohmann::json> held(const JsonValue& field) {
    return field ? std::optional<nlohmann::json>(*field) : std::nullopt;
}

// A dictionary whose every key holds its own name, to show which key a field reads.
inline nlohmann::json selfNamed(std::initializer_list<const char*> keys) {
    nlohmann::json dict = nlohmann::json::object();
    for (const char* key : keys) dict[key] = key;
    return dict;
}

}  // namespace ravo::test
