#pragma once

#include <string>

namespace store {

enum class ErrorCode {
    Open,          // the file cannot be opened or created
    Damaged,       // the file is not a database, or its pages are corrupt
    Incompatible,  // a database this store cannot migrate to its model
    Invalid,       // a model or request naming something that does not exist or is not allowed
    Busy,          // another connection held a lock on the file for longer than the busy timeout
    Sql,           // any other failure of SQLite (I/O, disk full, constraint, ...)
};

// A failure of the store or of raw SQLite, handed back to the caller: nothing in this
// module throws or hides an error.
struct Error {
    ErrorCode code = ErrorCode::Sql;
    std::string message;
};

}  // namespace store
