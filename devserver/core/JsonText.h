#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

// Compact JSON text, UTF-8; invalid UTF-8 inside strings is replaced rather than thrown on.
std::string jsonText(const nlohmann::json& value);

// A request value as text: a text unchanged, a number in decimal, true/false as "1"/"0";
// none for a missing key, null, a list or an object.
std::optional<std::string> textOf(const nlohmann::json& object, std::string_view key);
// A whole number from a JSON number or an integer text; none otherwise.
std::optional<long long> integerOf(const nlohmann::json& object, std::string_view key);

// The object's member when it holds a string, else `fallback` (never throws on other kinds).
std::string stringOr(const nlohmann::json& object, std::string_view key, const std::string& fallback = "");

}  // namespace devserver
