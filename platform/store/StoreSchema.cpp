/*
 * Brings a SQLite file into line with a model before the store uses it. prepare checks the pages,
 * then opens a transaction in which migrate lists the tables, writes or verifies the metadata, and
 * creates or extends the table of each entity. Each helper stops at its first error and hands it
 * up, and prepare answers an error from migrate with a rollback, so a refused file keeps the
 * schema it had. largestKey queries the entity tables directly, so it needs a file that prepare
 * has already accepted.
 */
#include "store/StoreSchema.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

namespace store::schema {

namespace {

constexpr std::string_view kMetadataTable = "_metadata";
// Stored as text and compared for equality by checkMetadata, so changing it makes files written
// with the old value Incompatible.
constexpr std::string_view kFormat = "1";

// SQLite matches table and column names without regard to ASCII case, so names from the file and
// from the model are both lowered before they are compared.
std::string lowered(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

Error incompatible(const std::string& why) {
    return Error{ErrorCode::Incompatible, why};
}

// The first column of every row of a query with up to one bound text.
Result<std::vector<std::optional<std::string>>> column(Database& db, const std::string& sql,
                                                       const std::optional<std::string>& argument = {}) {
    auto statement = db.prepare(sql);
    if (!statement) return statement.error();
    if (argument && !statement->bindText(1, *argument)) return statement->error();
    std::vector<std::optional<std::string>> values;
    for (;;) {
        switch (statement->step()) {
            case Statement::Step::Row:
                values.push_back(statement->columnText(0));
                break;
            case Statement::Step::Done:
                return values;
            case Statement::Step::Failed:
                return statement->error();
        }
    }
}

// quick_check answers with the single row "ok" for a sound file and otherwise with rows that
// describe the problems; these are joined into one message.
std::optional<Error> checkPages(Database& db) {
    auto report = column(db, "PRAGMA quick_check");
    if (!report) {
        Error error = report.error();
        // An SQL error while the pages are being read counts as damage; other codes pass through
        // unchanged.
        if (error.code == ErrorCode::Sql) error.code = ErrorCode::Damaged;
        return error;
    }
    if (report->size() == 1 && report->front() == "ok") return std::nullopt;
    std::string message = "damaged store file:";
    for (const auto& line : *report) message += " " + line.value_or("");
    return Error{ErrorCode::Damaged, message};
}

// An entity Note with the attribute title gives CREATE TABLE "Note" ("_pk" INTEGER PRIMARY KEY,
// "title" TEXT). In SQLite an INTEGER PRIMARY KEY column is the row id itself, so it needs no
// separate index.
std::string createTable(const Entity& entity) {
    std::string sql =
        "CREATE TABLE " + sqlName(entity.name) + " (" + sqlName(kKeyColumn) + " INTEGER PRIMARY KEY";
    for (const auto& attribute : entity.attributes) sql += ", " + sqlName(attribute) + " TEXT";
    return sql + ")";
}

std::optional<Error> createMetadata(Database& db, const Model& model) {
    if (auto error =
            db.exec("CREATE TABLE " + sqlName(kMetadataTable) + " (key TEXT PRIMARY KEY, value TEXT)")) {
        return error;
    }
    auto insert = db.prepare("INSERT INTO " + sqlName(kMetadataTable) + " (key, value) VALUES (?, ?)");
    if (!insert) return insert.error();
    for (const auto& [key, value] :
         {std::pair<std::string, std::string>{"format", std::string(kFormat)}, {"model", model.name()}}) {
        // One statement serves both rows. SQLite refuses new bindings on a statement that has been
        // stepped and not reset, so the reset must come before the binds.
        insert->reset();
        if (!insert->bindText(1, key) || !insert->bindText(2, value) ||
            insert->step() != Statement::Step::Done) {
            return insert->error();
        }
    }
    return std::nullopt;
}

std::optional<Error> checkMetadata(Database& db, const Model& model) {
    auto read = [&](const std::string& key) {
        return column(db, "SELECT value FROM " + sqlName(kMetadataTable) + " WHERE key = ?", key);
    };
    auto format = read("format");
    if (!format) return format.error();
    // The size is tested first, so front() is not called on an empty result when the key is
    // missing. The format is judged before the model name, whose meaning depends on it.
    if (format->size() != 1 || format->front() != kFormat) return incompatible("unknown store file format");
    auto name = read("model");
    if (!name) return name.error();
    if (name->size() != 1 || name->front() != model.name())
        return incompatible("store file of another model");
    return std::nullopt;
}

// Checks the column types of an existing entity table and adds the attributes it lacks.
std::optional<Error> migrateTable(Database& db, const Entity& entity) {
    auto info = db.prepare("SELECT name, type, pk FROM pragma_table_info(?)");
    if (!info) return info.error();
    if (!info->bindText(1, entity.name)) return info->error();
    std::set<std::string> present;
    bool keyFound = false;
    for (;;) {
        auto step = info->step();
        if (step == Statement::Step::Failed) return info->error();
        if (step == Statement::Step::Done) break;
        std::string name = lowered(info->columnText(0).value_or(""));
        std::string type = lowered(info->columnText(1).value_or(""));
        // kKeyColumn is already lower case, so it can be compared with the lowered name directly.
        if (name == kKeyColumn) {
            if (type != "integer" || info->columnInteger(2) != 1)
                return incompatible(entity.name + ": bad key column");
            keyFound = true;
        } else if (std::any_of(entity.attributes.begin(), entity.attributes.end(),
                               [&](const std::string& attribute) { return lowered(attribute) == name; })) {
            // Only columns that the model names reach this test; a column unknown to the model may
            // have another type.
            if (type != "text") return incompatible(entity.name + "." + name + " is not a text column");
        }
        present.insert(name);
    }
    if (!keyFound) return incompatible(entity.name + ": no key column");
    for (const auto& attribute : entity.attributes) {
        // Compared in lower case, because SQLite would reject adding "Title" to a table that
        // already has "title" as a duplicate column.
        if (present.count(lowered(attribute))) continue;
        // Existing rows read NULL in the added column, since it has no default.
        if (auto error = db.exec("ALTER TABLE " + sqlName(entity.name) + " ADD COLUMN " + sqlName(attribute) +
                                 " TEXT")) {
            return error;
        }
    }
    return std::nullopt;
}

std::optional<Error> migrate(Database& db, const Model& model) {
    // In LIKE a bare _ matches one arbitrary character, so it is escaped to leave out just the
    // names that begin with sqlite_. SQLite's own tables, such as sqlite_sequence, must not make a
    // file look as if it had content.
    auto names = column(
        db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    if (!names) return names.error();
    std::set<std::string> tables;
    for (const auto& name : *names) tables.insert(lowered(name.value_or("")));

    // No tables means a new file. A file with tables must prove by its metadata that it is a store
    // of this model before an entity table is touched.
    if (tables.empty()) {
        if (auto error = createMetadata(db, model)) return error;
    } else if (!tables.count(std::string(kMetadataTable))) {
        return incompatible("not a store file");
    } else if (auto error = checkMetadata(db, model)) {
        return error;
    }
    for (const auto& entity : model.entities()) {
        auto error =
            tables.count(lowered(entity.name)) ? migrateTable(db, entity) : db.exec(createTable(entity));
        if (error) return error;
    }
    return std::nullopt;
}

}  // namespace

// The quotes let an SQL keyword such as order serve as a table or column name.
std::string sqlName(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

std::optional<Error> prepare(Database& db, const Model& model) {
    if (auto error = checkPages(db)) return error;
    // IMMEDIATE takes the write lock at once, so no other connection can change the schema between
    // migrate's listing of the tables and its changes to them.
    if (auto error = db.exec("BEGIN IMMEDIATE")) return error;
    if (auto error = migrate(db, model)) {
        // The result of the rollback is dropped so that the caller gets the error that caused it.
        db.exec("ROLLBACK");
        return error;
    }
    return db.exec("COMMIT");
}

// Takes one maximum across the tables: largest keys of 7 and 12 give 12. The start value 0 is the
// answer for a model without entities and the lower bound for the others.
Result<std::int64_t> largestKey(Database& db, const Model& model) {
    std::int64_t largest = 0;
    for (const auto& entity : model.entities()) {
        auto statement = db.prepare("SELECT max(" + sqlName(kKeyColumn) + ") FROM " + sqlName(entity.name));
        if (!statement) return statement.error();
        // An aggregate without GROUP BY yields one row even for an empty table, so a missing row
        // is treated as an error.
        if (statement->step() != Statement::Step::Row) return statement->error();
        largest = std::max(largest, statement->columnInteger(0));
    }
    return largest;
}

}  // namespace store::schema
