#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace ravo {

// The JSON value of a text, or none when the text is not valid UTF-8 or not JSON. Never throws.
std::optional<nlohmann::json> parseJsonText(std::string_view text);
// The same for a text already known to be valid UTF-8 (a deciphered text, say).
std::optional<nlohmann::json> parseUtf8JsonText(std::string_view text);

// Compact JSON text of a value (the wire form of request bodies). Never throws.
std::string jsonText(const nlohmann::json& value);

// How deeply arrays and objects nest in `value` (0 for a scalar), counted without recursion.
std::size_t jsonDepth(const nlohmann::json& value);

}  // namespace ravo
