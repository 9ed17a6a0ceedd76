#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "store/Result.h"
#include "store/Statement.h"

struct sqlite3;

namespace store {

enum class OpenMode {
    ReadWriteCreate,  // opens the file, creating it when missing
    ReadOnly,         // opens an existing file; every write fails
};

// A connection to one SQLite file, closed on destruction. Move-only; one thread at a time.
//
// Values are bound through Statement, never pasted into SQL text: exec() is for statements
// without values (schema, pragmas, transactions). Table and column names cannot be bound, so
// callers take them from a fixed set of their own. LIKE keeps SQLite's default: "%" matches any
// run of characters, "_" exactly one character, and only ASCII letters compare case-insensitively.
class Database {
public:
    static Result<Database> open(const std::filesystem::path& file,
                                 OpenMode mode = OpenMode::ReadWriteCreate);

    Database(Database&&) noexcept = default;
    Database& operator=(Database&&) noexcept = default;

    // Runs one or more statements that carry no values.
    std::optional<Error> exec(const std::string& sql);
    // Prepares exactly one statement; a second one after it is refused rather than silently dropped.
    Result<Statement> prepare(std::string_view sql);

private:
    explicit Database(std::shared_ptr<sqlite3> connection) : connection_(std::move(connection)) {}
    std::optional<Error> closedError() const;

    std::shared_ptr<sqlite3> connection_;
};

}  // namespace store
