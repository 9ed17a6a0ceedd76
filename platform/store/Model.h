#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/Result.h"

namespace store {

// One kind of stored object: a name and its text attributes.
struct Entity {
    std::string name;
    std::vector<std::string> attributes;

    std::optional<std::size_t> attributeIndex(std::string_view attribute) const;
};

// The entities of one store. Each entity becomes a table of the same name and each attribute a
// TEXT column, so names are checked once here and the store's SQL only ever names tables and
// columns from this fixed set: a name starts with an ASCII letter and holds only letters, digits
// and "_"; names are unique ignoring case (as SQLite compares them) and never begin with
// "sqlite_".
class Model {
public:
    static Result<Model> make(std::string name, std::vector<Entity> entities);

    const std::string& name() const { return name_; }
    const std::vector<Entity>& entities() const { return entities_; }
    const Entity* entity(std::string_view name) const;

private:
    Model(std::string name, std::vector<Entity> entities)
        : name_(std::move(name)), entities_(std::move(entities)) {}

    std::string name_;
    std::vector<Entity> entities_;
};

}  // namespace store
