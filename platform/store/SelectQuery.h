#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "store/FetchRequest.h"
#include "store/Model.h"
#include "store/Result.h"
#include "store/Statement.h"

namespace store {

// The SQL of one fetch: text naming only the model's tables and columns, and the values bound
// to its parameters in order. Selects the key column, then every attribute in model order.
struct SelectQuery {
    using Value = std::variant<std::optional<std::string>, std::int64_t>;

    std::string sql;
    std::vector<Value> values;

    // Reads `entity` from the file alone, or with the overlay table temp."<entity>" laid over it
    // (its rows replace the file's rows of the same key; rows marked "_deleted" hide them).
    static Result<SelectQuery> make(const Entity& entity, const FetchRequest& request, bool withOverlay);

    // Binds the values to `statement`.
    bool bindTo(Statement& statement) const;
};

// The column list "_pk", "a", "b", ... of an entity.
std::string columnList(const Entity& entity);

}  // namespace store
