/*
 * Sorts SQLite result codes into the store's error kinds and joins SQLite's general text for the
 * code with the connection's own message.
 */
#include "store/SqliteError.h"

#include <sqlite3.h>

namespace store {

Error sqliteError(sqlite3* connection, int resultCode) {
    ErrorCode code = ErrorCode::Sql;
    // Extended codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT, 517, becomes
    // SQLITE_BUSY, 5.
    switch (resultCode & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            code = ErrorCode::Damaged;
            break;
        case SQLITE_CANTOPEN:
            code = ErrorCode::Open;
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            code = ErrorCode::Busy;
            break;
        default:
            break;
    }
    std::string message = sqlite3_errstr(resultCode);
    if (connection && sqlite3_errcode(connection) != SQLITE_OK) {
        std::string detail = sqlite3_errmsg(connection);
        // Often both texts are the same, and then one is enough.
        if (detail != message) message += ": " + detail;
    }
    return Error{code, message};
}

}  // namespace store
