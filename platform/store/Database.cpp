/*
 * Wraps an SQLite connection so that failures come back as Error values. open() makes the
 * connection, exec() runs SQL text that returns nothing to the caller, and prepare() compiles
 * exactly one statement. Each Statement is given a share of the connection, so it can outlive the
 * Database it came from.
 */
#include "store/Database.h"

#include <sqlite3.h>

#include <climits>

#include "store/SqliteError.h"

namespace store {

Result<Database> Database::open(const std::filesystem::path& file, OpenMode mode) {
    int flags =
        mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    // close_v2 defers the close until the connection's last statement is finalized.
    std::shared_ptr<sqlite3> connection(raw, [](sqlite3* db) { sqlite3_close_v2(db); });
    if (rc != SQLITE_OK) {
        Error error = sqliteError(raw, rc);
        error.code = ErrorCode::Open;
        error.message = file.string() + ": " + error.message;
        return error;
    }
    // Later errors then carry the detailed code, such as which kind of constraint failed, not just
    // the general one.
    sqlite3_extended_result_codes(raw, 1);
    if (mode != OpenMode::ReadOnly) {
        // The store is the user's alone; its journal files take the file's mode.
        std::error_code ec;
        std::filesystem::permissions(file, std::filesystem::perms(0600), ec);
    }
    return Database(std::move(connection));
}

// Moving a Database leaves connection_ null; this check keeps the null handle from reaching
// SQLite.
std::optional<Error> Database::closedError() const {
    if (connection_) return std::nullopt;
    return Error{ErrorCode::Invalid, "the database was moved away"};
}

std::optional<Error> Database::exec(const std::string& sql) {
    if (auto error = closedError()) return error;
    // Without a callback, result rows are discarded. Execution stops at the first failing
    // statement, and those before it stay in effect unless the text or the caller had opened a
    // transaction.
    int rc = sqlite3_exec(connection_.get(), sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return sqliteError(connection_.get(), rc);
    return std::nullopt;
}

Result<Statement> Database::prepare(std::string_view sql) {
    if (auto error = closedError()) return *error;
    // SQLite takes the length as an int, and a string_view need not end in a null character, so
    // the length has to be passed.
    if (sql.size() > INT_MAX) return Error{ErrorCode::Invalid, "statement too long"};
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(connection_.get(), sql.data(), static_cast<int>(sql.size()), &raw, &tail);
    Statement statement(connection_, raw);
    if (rc != SQLITE_OK) return sqliteError(connection_.get(), rc);
    // SQLite reports success with a null statement for text that is empty or only a comment.
    if (!raw) return Error{ErrorCode::Invalid, "no statement in the SQL text"};
    // What follows may only be white space, ";" or comments, which prepare to no statement.
    sqlite3_stmt* next = nullptr;
    // For "SELECT 1; SELECT 2" the tail starts after the semicolon and 9 characters remain, which
    // compile to a second statement and are refused. Text that fails to compile is refused the
    // same way.
    int rest = static_cast<int>(sql.data() + sql.size() - tail);
    if (rest > 0 &&
        (sqlite3_prepare_v2(connection_.get(), tail, rest, &next, nullptr) != SQLITE_OK || next)) {
        sqlite3_finalize(next);
        return Error{ErrorCode::Invalid, "more than one statement in the SQL text"};
    }
    return statement;
}

}  // namespace store
