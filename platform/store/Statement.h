#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "store/Error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace store {

// One prepared SQL statement. Values reach SQL only through the bind calls (parameters are
// numbered from 1), never by pasting them into the statement text. The statement keeps its
// connection alive, so it may outlive the Database it came from; it is finalized on destruction.
class Statement {
public:
    enum class Step { Row, Done, Failed };

    Statement(Statement&&) noexcept = default;
    Statement& operator=(Statement&&) noexcept = default;

    bool bindText(int index, std::string_view text);
    bool bindInteger(int index, std::int64_t value);
    bool bindNull(int index);
    // Binds the text, or NULL when absent.
    bool bind(int index, const std::optional<std::string>& value);

    Step step();

    // Columns are numbered from 0 and read on the current row. NULL, a column out of range or
    // no current row read as absent (text) or 0 (integer).
    std::optional<std::string> columnText(int column) const;
    std::int64_t columnInteger(int column) const;
    int columnCount() const;

    // Rewinds the statement and clears its bindings, for another run.
    void reset();

    // The last failure of a bind or step, with SQLite's message.
    Error error() const;

private:
    friend class Database;
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };

    Statement(std::shared_ptr<sqlite3> connection, sqlite3_stmt* statement);
    bool checked(int resultCode);
    bool onRow(int column) const;

    std::shared_ptr<sqlite3> connection_;
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
    int lastCode_ = 0;
    bool hasRow_ = false;
};

}  // namespace store
