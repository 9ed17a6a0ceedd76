#pragma once

#include <chrono>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Conversions of values taken out of a decoded reply. A null `const nlohmann::json*`
// stands for an absent value (a missing key); it converts to no value, never to a
// default, so callers keep "absent", JSON null, text, number and boolean apart.
namespace ravo {

using Data = std::vector<std::uint8_t>;

// Decimal text of a number: integers exactly, doubles in the shortest form that reads
// back to the same double, in "%g" layout with 17 significant digits at most
// (12 -> "12", 12.5 -> "12.5", 0.1 -> "0.1", 1e20 -> "1e+20", 1e-5 -> "1e-05").
std::string stringValue(double number);
std::string stringValue(std::int64_t number);
std::string stringValue(std::uint64_t number);

// Text of any JSON value: a text unchanged, a number by `stringValue`, true "1",
// false "0", null "<null>", an array or object in the property-list layout of
// collection descriptions ("(\n    1,\n    a\n)", "{\n    key = value;\n}").
std::string description(const nlohmann::json& value);

// The text conversion applied to reply values: `description`, or no value when absent.
std::optional<std::string> toString(const nlohmann::json* value);
// A data block as UTF-8 text; no value when the bytes are not valid UTF-8.
std::optional<std::string> toString(std::span<const std::uint8_t> data);

// A value formatted with "%@": "(null)" when absent, else `description`. For what goes on the wire
// as the peers expect it; a screen shows `shown`.
std::string formatted(const nlohmann::json* value);
std::string formatted(const std::optional<std::string>& text);
// A value as a screen shows it: nothing when absent or null, else `description`.
std::string shown(const nlohmann::json* value);
std::string shown(const std::optional<std::string>& text);

// UTF-8 bytes of a JSON text; any other kind (and an absent value) gives no value, the
// other kinds with a logged failure.
std::optional<Data> toData(const nlohmann::json* value);
Data toData(std::string_view text);

// A JSON number unchanged (booleans are numbers), a text by its leading decimal number
// (0 when there is none), JSON null the integer 0; arrays and objects fail with a logged
// message and, like an absent value, give no value.
std::optional<nlohmann::json> toNumber(const nlohmann::json* value);
// Seconds since 1970-01-01 00:00 UTC.
double toNumber(std::chrono::system_clock::time_point date);

// `integerValue` of a reply value: a number by its value (a double truncated toward zero,
// saturating), a text by its leading integer ("12.7" -> 12, "abc" -> 0), anything else 0.
std::int64_t integerValue(const nlohmann::json* value);

}  // namespace ravo
