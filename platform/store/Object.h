#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/ObjectId.h"

namespace store {

class Context;
struct Entity;
struct StoreShared;

// One object of an entity in one context, with text attributes read and set by name.
// Use it on its context's queue only; another thread holds on to its objectID() instead.
// Setting an attribute marks the object changed in its context until the context saves.
class Object : public std::enable_shared_from_this<Object> {
public:
    using Values = std::vector<std::optional<std::string>>;

    // Objects are made by their context only.
    class Token {
        Token() = default;
        friend class Context;
    };
    Object(Token, std::shared_ptr<StoreShared> shared, const std::shared_ptr<Context>& context,
           const Entity& entity, std::int64_t key, Values values);

    const ObjectId& objectID() const { return id_; }
    const std::string& entityName() const { return id_.entity; }

    // Absent when the attribute has no value or the entity has no such attribute.
    std::optional<std::string> value(std::string_view attribute) const;
    // False (and nothing set) for an attribute the entity lacks or a deleted object.
    bool setValue(std::string_view attribute, std::optional<std::string> value);

    bool isDeleted() const;

private:
    friend class Context;

    std::shared_ptr<StoreShared> shared_;
    std::weak_ptr<Context> context_;
    const Entity* entity_;
    ObjectId id_;
    // Guarded by the store's mutex: a child context's save and a fetch of another queue read them.
    Values values_;
    bool deleted_ = false;
};

}  // namespace store
