/*
 * Opens a store file through a writing and a reading connection and moves rows between the file
 * and memory. Fetches share the reader under its lock; rows not yet written go into a temp table
 * there, and the SELECT lays them over the file's rows. Writing takes no lock of its own, so
 * write() must be called from one thread at a time, and it runs as a single transaction. SQL text
 * and row helpers agree on one layout: the key, then the attributes in model order.
 */
#include "store/StoreFile.h"

#include "store/SelectQuery.h"
#include "store/StoreSchema.h"

namespace store {

namespace {

using schema::sqlName;

// Connection settings of both connections; a writer waits rather than fail on a busy file.
std::string connectionSettings(std::chrono::milliseconds busyTimeout) {
    // Keeping temp storage in memory means the overlay tables of layOver need no temporary files
    // on disk.
    return "PRAGMA busy_timeout = " + std::to_string(busyTimeout.count()) + "; PRAGMA temp_store = MEMORY";
}

Row readRow(const Statement& statement, const Entity& entity) {
    Row row;
    row.key = statement.columnInteger(0);
    // Column 0 is the key, so attribute i is in column i + 1.
    for (std::size_t i = 0; i < entity.attributes.size(); ++i) {
        row.values.push_back(statement.columnText(static_cast<int>(i) + 1));
    }
    return row;
}

// Binds key, then the values (and optionally a deleted flag after them).
bool bindRow(Statement& statement, const Row& row, bool withDeletedFlag) {
    if (!statement.bindInteger(1, row.key)) return false;
    // With two values the key takes parameter 1, the values 2 and 3, and the flag 4. The flag
    // follows the row's own values, so a deleted row too must carry one value per attribute.
    int index = 2;
    for (const auto& value : row.values) {
        if (!statement.bind(index++, value)) return false;
    }
    return !withDeletedFlag || statement.bindInteger(index, row.deleted ? 1 : 0);
}

// Gives "?, ?, ?" for 3. The count must be at least 1, which holds because callers add the key to
// the number of attributes.
std::string placeholders(std::size_t count) {
    std::string text = "?";
    for (std::size_t i = 1; i < count; ++i) text += ", ?";
    return text;
}

// One statement serves both new and changed rows, so the caller need not know whether the key is
// already in the file. "excluded" is SQLite's name for the row that could not be inserted:
// attribute "a" becomes "a" = excluded."a".
std::string upsertSql(const Entity& entity) {
    std::string sql = "INSERT INTO main." + sqlName(entity.name) + " (" + columnList(entity) + ") VALUES (" +
                      placeholders(entity.attributes.size() + 1) + ") ON CONFLICT (" +
                      sqlName(schema::kKeyColumn) + ") DO ";
    // An entity without attributes has nothing to update, and an empty SET list is not valid SQL.
    if (entity.attributes.empty()) return sql + "NOTHING";
    sql += "UPDATE SET ";
    for (std::size_t i = 0; i < entity.attributes.size(); ++i) {
        std::string column = sqlName(entity.attributes[i]);
        sql += (i ? ", " : "") + column + " = excluded." + column;
    }
    return sql;
}

// Also accepts a statement that failed to prepare and passes on its error, which lets writeOne
// leave that check to this function. Row and Done both count as success.
std::optional<Error> run(Result<Statement>& statement) {
    if (!statement) return statement.error();
    if (statement->step() == Statement::Step::Failed) return statement->error();
    return std::nullopt;
}

}  // namespace

Result<std::unique_ptr<StoreFile>> StoreFile::open(const Model& model, const std::filesystem::path& file,
                                                   std::chrono::milliseconds busyTimeout) {
    const std::string settings = connectionSettings(busyTimeout);
    auto writer = Database::open(file, OpenMode::ReadWriteCreate);
    if (!writer) return writer.error();
    // Comes before the schema work, so that work already waits for a lock for the given time.
    if (auto error = writer->exec(settings)) return *error;
    if (auto error = schema::prepare(*writer, model)) return *error;
    // After the page check, so a damaged file is reported as such rather than as a pragma failure.
    if (auto error = writer->exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL")) return *error;
    auto largest = schema::largestKey(*writer, model);
    if (!largest) return largest.error();

    // Opened last, because a read-only connection cannot create the file or bring its tables up to
    // date; the writer has done both by now.
    auto reader = Database::open(file, OpenMode::ReadOnly);
    if (!reader) return reader.error();
    if (auto error = reader->exec(settings)) return *error;
    return std::unique_ptr<StoreFile>(new StoreFile(std::move(*writer), std::move(*reader), *largest));
}

std::optional<Error> StoreFile::layOver(const Entity& entity, const std::vector<Row>& pending) {
    std::string table = "temp." + sqlName(entity.name);
    std::string columns = columnList(entity);
    // The temp table belongs to the reader connection and can be filled although that connection
    // opens the file read-only. It stays for later fetches, so it is emptied each time and holds
    // just this call's rows.
    std::string create = "CREATE TEMP TABLE IF NOT EXISTS " + sqlName(entity.name) + " (" +
                         sqlName(schema::kKeyColumn) + " INTEGER PRIMARY KEY";
    for (const auto& attribute : entity.attributes) create += ", " + sqlName(attribute) + " TEXT";
    create += ", \"_deleted\" INTEGER NOT NULL); DELETE FROM " + table;
    if (auto error = reader_.exec(create)) return error;

    auto insert = reader_.prepare("INSERT INTO " + table + " (" + columns + ", \"_deleted\") VALUES (" +
                                  placeholders(entity.attributes.size() + 2) + ")");
    if (!insert) return insert.error();
    for (const auto& row : pending) {
        // A statement that has been stepped must be rewound before it takes new values; for the
        // first row this changes nothing.
        insert->reset();
        if (!bindRow(*insert, row, true) || insert->step() != Statement::Step::Done) return insert->error();
    }
    return std::nullopt;
}

Result<std::vector<Row>> StoreFile::select(const Entity& entity, const FetchRequest& request,
                                           const std::vector<Row>& pending) {
    // Without pending rows the SQL names only the file's table, so rows left in the temp table by
    // an earlier fetch have no effect.
    auto query = SelectQuery::make(entity, request, !pending.empty());
    if (!query) return query.error();

    // Held from filling the overlay until the last row is read, because another fetch of the same
    // entity would empty the shared temp table in between.
    std::lock_guard lock(readMutex_);
    if (!pending.empty()) {
        if (auto error = layOver(entity, pending)) return *error;
    }
    auto statement = reader_.prepare(query->sql);
    if (!statement) return statement.error();
    if (!query->bindTo(*statement)) return statement->error();
    std::vector<Row> rows;
    for (;;) {
        auto step = statement->step();
        if (step == Statement::Step::Failed) return statement->error();
        if (step == Statement::Step::Done) break;
        rows.push_back(readRow(*statement, entity));
    }
    return rows;
}

Result<std::optional<Row>> StoreFile::lookup(const Entity& entity, std::int64_t key) {
    std::lock_guard lock(readMutex_);
    // The "main." prefix matters: SQLite looks in temp first, so a bare name could find the
    // overlay table that layOver created under the same name.
    auto statement = reader_.prepare("SELECT " + columnList(entity) + " FROM main." + sqlName(entity.name) +
                                     " WHERE " + sqlName(schema::kKeyColumn) + " = ?");
    if (!statement) return statement.error();
    if (!statement->bindInteger(1, key)) return statement->error();
    switch (statement->step()) {
        case Statement::Step::Row:
            return std::optional<Row>(readRow(*statement, entity));
        case Statement::Step::Done:
            // No such row is a success holding an empty optional, which callers must tell apart
            // from an error. One step is enough, as the key selects at most one row.
            return std::optional<Row>();
        case Statement::Step::Failed:
            break;
    }
    return statement->error();
}

std::optional<Error> StoreFile::writeOne(const RowChange& change) {
    const Entity& entity = *change.entity;
    // Deleting a key the file does not hold also ends in Done, so removing an object that was
    // never written is no error.
    if (change.row.deleted) {
        auto statement = writer_.prepare("DELETE FROM main." + sqlName(entity.name) + " WHERE " +
                                         sqlName(schema::kKeyColumn) + " = ?");
        // A failed prepare skips the bind here, and run() reports it.
        if (statement && !statement->bindInteger(1, change.row.key)) return statement->error();
        return run(statement);
    }
    auto statement = writer_.prepare(upsertSql(entity));
    if (statement && !bindRow(*statement, change.row, false)) return statement->error();
    return run(statement);
}

std::optional<Error> StoreFile::write(const std::vector<RowChange>& changes) {
    // IMMEDIATE takes the write lock at once, so a file locked by another connection fails here,
    // after the busy timeout, and not part way through the changes.
    if (auto error = writer_.exec("BEGIN IMMEDIATE")) return error;
    for (const auto& change : changes) {
        if (auto error = writeOne(change)) {
            // The error was captured before the rollback, so the caller gets the cause and not the
            // rollback's own outcome.
            writer_.exec("ROLLBACK");
            return error;
        }
    }
    if (auto error = writer_.exec("COMMIT")) {
        // A COMMIT that fails as busy leaves the transaction open, and the next BEGIN would then
        // fail, so it is ended here.
        writer_.exec("ROLLBACK");
        return error;
    }
    return std::nullopt;
}

}  // namespace store
