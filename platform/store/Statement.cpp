/*
 * Runs a prepared statement through its cycle of bind, step, read and reset. Binds and steps
 * record their result code, so after a false or Failed the caller can ask error() for the reason.
 * SQLite refuses binds on a statement that is part way through its rows, so reset() comes before
 * binding again.
 */
#include "store/Statement.h"

#include <sqlite3.h>

#include <climits>

#include "store/SqliteError.h"

namespace store {

void Statement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// The connection is the earlier member, so on destruction the statement is finalized before its
// connection is released.
Statement::Statement(std::shared_ptr<sqlite3> connection, sqlite3_stmt* statement)
    : connection_(std::move(connection)), statement_(statement) {}

bool Statement::checked(int resultCode) {
    lastCode_ = resultCode;
    return resultCode == SQLITE_OK;
}

bool Statement::bindText(int index, std::string_view text) {
    // A moved-from statement has no handle, and the bind calls and step() then report misuse.
    if (!statement_) return checked(SQLITE_MISUSE);
    if (text.size() > INT_MAX) return checked(SQLITE_TOOBIG);
    // The length is passed as an int, hence the size check above. SQLITE_TRANSIENT makes SQLite
    // copy the text, so the caller's buffer may go away right after the call.
    return checked(sqlite3_bind_text(statement_.get(), index, text.data(), static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT));
}

bool Statement::bindInteger(int index, std::int64_t value) {
    if (!statement_) return checked(SQLITE_MISUSE);
    return checked(sqlite3_bind_int64(statement_.get(), index, value));
}

bool Statement::bindNull(int index) {
    if (!statement_) return checked(SQLITE_MISUSE);
    return checked(sqlite3_bind_null(statement_.get(), index));
}

bool Statement::bind(int index, const std::optional<std::string>& value) {
    return value ? bindText(index, *value) : bindNull(index);
}

Statement::Step Statement::step() {
    // Cleared first, so that after Done or Failed the column readers give absent or 0 instead of
    // touching a row that is gone.
    hasRow_ = false;
    if (!statement_) {
        checked(SQLITE_MISUSE);
        return Step::Failed;
    }
    int rc = sqlite3_step(statement_.get());
    lastCode_ = rc;
    if (rc == SQLITE_ROW) {
        hasRow_ = true;
        return Step::Row;
    }
    return rc == SQLITE_DONE ? Step::Done : Step::Failed;
}

bool Statement::onRow(int column) const {
    return hasRow_ && column >= 0 && column < sqlite3_column_count(statement_.get());
}

std::optional<std::string> Statement::columnText(int column) const {
    if (!onRow(column)) return std::nullopt;
    const unsigned char* text = sqlite3_column_text(statement_.get(), column);
    if (!text) return std::nullopt;
    // The byte count is asked after the text, when it refers to the UTF-8 form just returned.
    // Using it keeps zero bytes inside the text.
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column)));
}

std::int64_t Statement::columnInteger(int column) const {
    return onRow(column) ? sqlite3_column_int64(statement_.get(), column) : 0;
}

int Statement::columnCount() const {
    return statement_ ? sqlite3_column_count(statement_.get()) : 0;
}

void Statement::reset() {
    hasRow_ = false;
    if (!statement_) return;
    // sqlite3_reset returns the previous step's failure again, so its result is not recorded as a
    // new one.
    sqlite3_reset(statement_.get());
    sqlite3_clear_bindings(statement_.get());
}

Error Statement::error() const {
    return sqliteError(connection_.get(), lastCode_);
}

}  // namespace store
