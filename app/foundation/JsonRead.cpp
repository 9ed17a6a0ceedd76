/*
 * Looks up and converts members of parsed replies without throwing on a wrong shape. jsonField is
 * the common entry: it turns a missing member or a non-object into nullptr, which the text readers
 * and keepJson then accept. Pointers from jsonField, nonEmptyText and jsonElements lead into the
 * caller's reply and last only as long as it does, whereas keepJson and keepElements return copies
 * that outlive it.
 */
#include "foundation/JsonRead.h"

#include <nlohmann/json.hpp>

#include "foundation/Conversion.h"

namespace ravo {
namespace {

using nlohmann::json;

// nlohmann's copy recurses once per level; this one keeps its own stack, so a reply
// nested arbitrarily deep is copied without exhausting the call stack.
json deepCopy(const json& source) {
    const auto emptyLike = [](const json& value) {
        return value.is_array() ? json::array() : json::object();
    };
    // Plain values have no levels below them, so an ordinary copy will do.
    if (!source.is_structured()) return source;
    json root = emptyLike(source);
    // Each pair joins a source container to a destination that is already an empty container of
    // the same kind and still has to be filled.
    std::vector<std::pair<const json*, json*>> pending{{&source, &root}};
    // Plain values are copied at once; a container is only created empty and queued. For
    // {"a":[1]}, "a" first becomes [] and the 1 follows in a later round.
    const auto place = [&](const json& from, json& to) {
        if (from.is_structured()) {
            to = emptyLike(from);
            pending.emplace_back(&from, &to);
        } else {
            to = from;
        }
    };
    while (!pending.empty()) {
        // The pair is taken by value because the pop, and any growth of the list in place, would
        // invalidate a reference to it.
        const auto [from, to] = pending.back();
        pending.pop_back();
        if (from->is_array()) {
            auto& elements = to->get_ref<json::array_t&>();
            elements.resize(from->size());  // sized once, so the addresses handed out stay valid
            for (std::size_t i = 0; i < elements.size(); ++i) place((*from)[i], elements[i]);
        } else {
            auto& members = to->get_ref<json::object_t&>();
            // The members live in a map, whose values keep their addresses as further keys are
            // added, so queued pointers stay valid.
            for (const auto& [key, value] : from->get_ref<const json::object_t&>())
                place(value, members[key]);
        }
    }
    return root;
}

}  // namespace

const json* jsonField(const json* object, std::string_view key) {
    if (object == nullptr || !object->is_object()) return nullptr;
    const auto found = object->find(key);
    return found == object->end() ? nullptr : &*found;
}

std::optional<std::string> textField(const json& object, std::string_view key) {
    return toString(jsonField(object, key));
}

std::string formattedField(const json& object, std::string_view key) {
    return formatted(jsonField(object, key));
}

std::string shownField(const json& object, std::string_view key) {
    const json* value = jsonField(object, key);
    // JSON null is caught before toString so that it shows as empty text.
    return value && !value->is_null() ? toString(value).value_or("") : std::string();
}

JsonValue asIsField(const json& object, std::string_view key) {
    return keepJson(jsonField(object, key));
}

JsonValue keepJson(const json* value) {
    // nullptr stands for a missing value only; JSON null comes back as a pointer to a null value,
    // which keeps the two apart.
    if (value == nullptr) return nullptr;
    return std::make_shared<const json>(deepCopy(*value));
}

const std::string* nonEmptyText(const json* value) {
    // The kind is tested first because get_ref throws when asked for a string that is not there.
    if (value == nullptr || !value->is_string() || value->get_ref<const std::string&>().empty())
        return nullptr;
    return &value->get_ref<const std::string&>();
}

bool isJsonNull(const json* value) {
    return value != nullptr && value->is_null();
}

std::vector<const json*> jsonElements(const json* array) {
    std::vector<const json*> elements;
    if (array == nullptr || !array->is_array()) return elements;
    elements.reserve(array->size());
    // Stores addresses of the array's own elements, so changing the array can leave them dangling.
    for (const json& element : *array) elements.push_back(&element);
    return elements;
}

std::vector<JsonValue> keepElements(const json* array) {
    std::vector<JsonValue> kept;
    for (const json* element : jsonElements(array)) kept.push_back(keepJson(element));
    return kept;
}

}  // namespace ravo
