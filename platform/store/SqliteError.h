#pragma once

#include "store/Error.h"

struct sqlite3;

namespace store {

// The store's error for an SQLite result code, with the connection's message when there is one.
Error sqliteError(sqlite3* connection, int resultCode);

}  // namespace store
