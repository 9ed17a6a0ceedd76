#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/Database.h"
#include "store/Model.h"

namespace store {

// The tables of a store file: "_metadata" (format and model name) and one table per entity,
// "_pk" INTEGER PRIMARY KEY plus one TEXT column per attribute. Model names start with a letter,
// so they never collide with the "_" names.
namespace schema {

inline constexpr std::string_view kKeyColumn = "_pk";

// A table or column name from the validated model, quoted for SQL.
std::string sqlName(std::string_view name);

// Checks the pages of the file, then creates the tables of a new file or migrates an older one
// in one transaction (Decision, lightweight migration):
// - an entity or attribute the file lacks is added (table or TEXT column, values absent);
// - tables and columns the model no longer has stay in the file, unread;
// - a file that is not a store (other tables, no metadata), of another model or a newer format,
//   or whose entity table has a key or attribute column of another type is Incompatible;
// - unreadable or corrupt pages are Damaged.
std::optional<Error> prepare(Database& db, const Model& model);

Result<std::int64_t> largestKey(Database& db, const Model& model);

}  // namespace schema

}  // namespace store
