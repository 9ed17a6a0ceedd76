/*
 * Writes JSON values out and reads members of request objects leniently, so that handlers need not
 * care whether a client sent a number or a text. The readers share one pattern: a value that is no
 * object, a missing key or an unsuitable kind ends in an empty result or the fallback, not in an
 * exception.
 */
#include "devserver/core/JsonText.h"

#include <cmath>
#include <cstdio>

#include "devserver/core/Text.h"

namespace devserver {

std::string jsonText(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::string> textOf(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return std::nullopt;
    const auto found = object.find(key);
    if (found == object.end()) return std::nullopt;
    const auto& value = *found;
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    if (value.is_number_unsigned()) return std::to_string(value.get<unsigned long long>());
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // A whole float prints like an integer, so 3.0 gives "3". The bound keeps the cast within
        // long long; from 1e15 on the value takes the "%.15g" route below.
        if (std::floor(number) == number && std::fabs(number) < 1e15) {
            return std::to_string(static_cast<long long>(number));
        }
        char buffer[64];
        // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 comes out as "0.3".
        std::snprintf(buffer, sizeof buffer, "%.15g", number);
        return buffer;
    }
    return std::nullopt;
}

std::optional<long long> integerOf(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return std::nullopt;
    const auto found = object.find(key);
    if (found == object.end()) return std::nullopt;
    if (found->is_number_integer()) return found->get<long long>();
    if (found->is_number_unsigned()) return static_cast<long long>(found->get<unsigned long long>());
    // The cast cuts toward zero, so 2.9 gives 2.
    if (found->is_number_float()) return static_cast<long long>(found->get<double>());
    if (found->is_string()) return parseInteger(found->get<std::string>());
    return std::nullopt;
}

std::string stringOr(const nlohmann::json& object, std::string_view key, const std::string& fallback) {
    if (!object.is_object()) return fallback;
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : fallback;
}

}  // namespace devserver
