/*
 * Validates the entity and attribute names of a store and looks them up afterwards. Model::make is
 * the only way to build a model from names, and it refuses the whole model on the first bad one,
 * so code holding a Model can put its names into SQL text. Validation ignores case, while the
 * lookups need the exact spelling.
 */
#include "store/Model.h"

#include <algorithm>
#include <cctype>

namespace store {

namespace {

std::string lowered(std::string_view text) {
    std::string result(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

bool isName(std::string_view name) {
    auto isAsciiLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto isNameChar = [&](char c) { return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_'; };
    // The empty test has to come first, as front() needs a character. The prefix is compared in
    // lower case, so "SQLite_x" is refused as well.
    return !name.empty() && isAsciiLetter(name.front()) &&
           std::all_of(name.begin(), name.end(), isNameChar) && lowered(name).rfind("sqlite_", 0) != 0;
}

// Empty when every name is valid and unique ignoring case, else the offending name.
std::optional<std::string> badName(const std::vector<std::string>& names) {
    std::vector<std::string> seen;
    for (const auto& name : names) {
        std::string key = lowered(name);
        // For "Name" followed by "name" the second is returned, in its original spelling.
        if (!isName(name) || std::find(seen.begin(), seen.end(), key) != seen.end()) return name;
        seen.push_back(key);
    }
    return std::nullopt;
}

}  // namespace

// The index is also the attribute's position in an object's values, so the order of attributes
// must stay fixed while objects exist.
std::optional<std::size_t> Entity::attributeIndex(std::string_view attribute) const {
    auto found = std::find(attributes.begin(), attributes.end(), attribute);
    if (found == attributes.end()) return std::nullopt;
    return static_cast<std::size_t>(found - attributes.begin());
}

Result<Model> Model::make(std::string name, std::vector<Entity> entities) {
    if (name.empty()) return Error{ErrorCode::Invalid, "a model needs a name"};
    std::vector<std::string> entityNames;
    // Attribute names need to be unique only within their entity; two entities may both have a
    // "title".
    for (const auto& entity : entities) {
        entityNames.push_back(entity.name);
        if (auto bad = badName(entity.attributes)) {
            return Error{ErrorCode::Invalid, "bad attribute name \"" + *bad + "\" in " + entity.name};
        }
    }
    if (auto bad = badName(entityNames)) return Error{ErrorCode::Invalid, "bad entity name \"" + *bad + "\""};
    return Model(std::move(name), std::move(entities));
}

// The pointer leads into entities_ and is valid only as long as this model. Contexts compare
// entities by this address, so it also serves as the entity's identity.
const Entity* Model::entity(std::string_view name) const {
    auto found =
        std::find_if(entities_.begin(), entities_.end(), [&](const Entity& e) { return e.name == name; });
    return found == entities_.end() ? nullptr : &*found;
}

}  // namespace store
