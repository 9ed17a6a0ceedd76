/*
 * Takes a nested value as text only when it is a string, so a number or null never reaches
 * get<std::string>(), which would throw.
 */
#include "detail/DetailJson.h"

#include <nlohmann/json.hpp>

#include "foundation/JsonRead.h"

namespace ravo {

std::string textEntry(const nlohmann::json* object, std::string_view key) {
    const nlohmann::json* value = jsonField(object, key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

// Skipped elements leave no gap, so a text's position may differ from its element's.
std::vector<std::string> textsOfList(const nlohmann::json* list, std::string_view key) {
    std::vector<std::string> texts;
    for (const nlohmann::json* element : jsonElements(list)) {
        const nlohmann::json* value = jsonField(element, key);
        if (value && value->is_string()) texts.push_back(value->get<std::string>());
    }
    return texts;
}

}  // namespace ravo
