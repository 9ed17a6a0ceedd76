#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/JsonValue.h"

// Reads of the detail reply's nested values that the rows show: what is not of the expected kind
// reads as absent.
namespace ravo {

// The member `key` of an object when it is a text, else "".
std::string textEntry(const nlohmann::json* object, std::string_view key);
inline std::string textEntry(const JsonValue& object, std::string_view key) {
    return textEntry(object.get(), key);
}

// The `key` texts of the objects of a list, in order; an element without one adds nothing.
std::vector<std::string> textsOfList(const nlohmann::json* list, std::string_view key);
inline std::vector<std::string> textsOfList(const JsonValue& list, std::string_view key) {
    return textsOfList(list.get(), key);
}

}  // namespace ravo
