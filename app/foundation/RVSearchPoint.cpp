/*
 * Keeps two SQLite tables of city names in one file and runs a keyword query on a bundled
 * database. Writes go through recordCity(), which makes the folder, opens the file, creates the
 * table if needed and then updates or inserts; the city lists are read through readCities().
 * Connections are local variables, so nothing stays open between calls and the file itself is the
 * shared state. Failures come back as false or an empty list.
 */
#include "foundation/RVSearchPoint.h"

#include <filesystem>
#include <optional>

#include "foundation/StringExpand.h"
#include "store/Database.h"
#include "sys/AppDirectories.h"
#include "sys/Bundle.h"
#include "sys/FileManager.h"
#include "sys/Log.h"

namespace ravo {

namespace {

constexpr const char* kOpenFailed = "数据打开失败";

// The statements of one city table; table names are never taken from callers.
struct CityTable {
    const char* name;
    const char* create;
    const char* exists;
    // The insert binds the city first and the time second, the update the time first and the city
    // second; recordCity() must pass its values in that order.
    const char* insert;
    const char* update;
};

constexpr CityTable kHistoryCity{
    "HistoryCity",
    "CREATE  TABLE  IF NOT EXISTS 'HistoryCity' ( datas VARCHAR(100),HistoryTime VARCHAR(100))",
    "select * from HistoryCity where datas like ?",
    "INSERT INTO HistoryCity ('datas',HistoryTime) VALUES (?,?)",
    "update HistoryCity set   HistoryTime=? where datas like ?",
};

constexpr CityTable kHotCity{
    "HotCity",
    "CREATE  TABLE  IF NOT EXISTS 'HotCity' ( datas VARCHAR(100),HistoryTime VARCHAR(100))",
    "select * from HotCity where datas like ?",
    "INSERT INTO HotCity ('datas',HistoryTime) VALUES (?,?)",
    "update HotCity set   HistoryTime=? where datas like ?",
};

std::filesystem::path cityDatabasePath() {
    return sys::AppDirectories::documentsCache() / "CacheList.sqlite";
}

std::optional<store::Database> openDatabase(const std::filesystem::path& file,
                                            store::OpenMode mode = store::OpenMode::ReadWriteCreate) {
    store::Result<store::Database> database = store::Database::open(file, mode);
    if (!database) return std::nullopt;
    return std::move(*database);
}

std::optional<store::Database> openCityDatabase() {
    return openDatabase(cityDatabasePath());
}

std::optional<store::Database> openCityDatabaseOrLog() {
    std::optional<store::Database> database = openCityDatabase();
    if (!database) sys::Log::system(kOpenFailed);
    return database;
}

// Prepares `sql`, binds the texts to its parameters in order and steps it once.
store::Statement::Step runOnce(store::Database& database, const char* sql,
                               std::initializer_list<std::string> values) {
    store::Result<store::Statement> statement = database.prepare(sql);
    if (!statement) return store::Statement::Step::Failed;
    // SQLite numbers statement parameters from 1, not 0.
    int index = 1;
    for (const std::string& value : values) {
        if (!statement->bindText(index++, value)) return store::Statement::Step::Failed;
    }
    // A write that succeeds ends in Done, a select that finds something in Row, so callers compare
    // with the one they expect.
    return statement->step();
}

const CityTable* cityTableNamed(const std::string& name) {
    for (const CityTable* table : {&kHistoryCity, &kHotCity}) {
        if (name == table->name) return table;
    }
    return nullptr;
}

// The order matters: the folder must exist before SQLite can create the file in it, and the table
// before it is searched or written.
bool recordCity(const CityTable& table, const std::string& city) {
    if (!RVSearchPoint::dataPath({})) return false;
    std::optional<store::Database> database = openCityDatabase();
    if (!database) return false;
    // Does nothing when the table exists. The result is not looked at here: without a table the
    // insert below fails too, and the caller gets false.
    database->exec(table.create);
    const std::string now = getCurrentDateTime();
    // The first "Paris" finds no row and is inserted; the second finds it and gets a new time, so
    // repeats add no rows.
    const store::Statement::Step step = RVSearchPoint::QuerySqlExites(table.name, city)
                                            ? runOnce(*database, table.update, {now, city})
                                            : runOnce(*database, table.insert, {city, now});
    return step == store::Statement::Step::Done;
}

std::vector<std::string> readCities(const char* sql) {
    std::vector<std::string> cities;
    std::optional<store::Database> database = openCityDatabaseOrLog();
    if (!database) return cities;
    store::Result<store::Statement> statement = database->prepare(sql);
    if (!statement) return cities;
    // A Failed step ends the loop just as Done does, and the rows read so far are still returned.
    while (statement->step() == store::Statement::Step::Row) {
        // Column 0 is datas, the first column in the create statements; a NULL there becomes an
        // empty text.
        cities.push_back(statement->columnText(0).value_or(""));
    }
    return cities;
}

}  // namespace

bool RVSearchPoint::dataPath([[maybe_unused]] const std::string& path) {
    return sys::FileManager::createDirectory(sys::AppDirectories::documentsCache());
}

bool RVSearchPoint::QuerySqlExites(const std::string& tableName, const std::string& searchText) {
    const CityTable* table = cityTableNamed(tableName);
    if (!table) return false;
    std::optional<store::Database> database = openCityDatabaseOrLog();
    if (!database) return false;
    return runOnce(*database, table->exists, {searchText}) == store::Statement::Step::Row;
}

bool RVSearchPoint::insertCityList(const std::string& city) {
    return recordCity(kHistoryCity, city);
}

bool RVSearchPoint::insertHotCityList(const std::string& city) {
    return recordCity(kHotCity, city);
}

std::vector<std::string> RVSearchPoint::QueryHistoryCityList() {
    // HistoryTime is compared as text, which works on zero-padded fields: "2024-05-06 09:00:00"
    // sorts below "2024-05-06 10:00:00".
    return readCities("select * from HistoryCity order by HistoryTime  desc  limit  6");
}

std::vector<std::string> RVSearchPoint::QueryHotCityList() {
    return readCities("select * from HotCity");
}

bool RVSearchPoint::DeleteHistory() {
    std::optional<store::Database> database = openCityDatabaseOrLog();
    if (!database) return false;
    // Answers false when the table is absent, for example on a second delete in a row. The next
    // recordCity() for this table creates it again.
    return !database->exec("DROP TABLE HistoryCity");
}

std::vector<std::string> RVSearchPoint::QueryPointList(const std::string& keyword) {
    const std::optional<std::filesystem::path> file = sys::Bundle::pathForResource("note", ".db");
    std::optional<store::Database> database =
        file ? openDatabase(*file, store::OpenMode::ReadOnly) : std::nullopt;
    if (!database) {
        sys::Log::system(kOpenFailed);
        return {};
    }
    // ?1 stands three times but is one parameter, so a single value is bound. The appended '%'
    // makes each test a prefix match: "bei" fits "beijing".
    runOnce(
        *database,
        "SELECT * FROM book WHERE KeyWordPre Like ?1 || '%' or KeyWordAll Like ?1 || '%' or KeyWord Like ?1 "
        "|| '%' order by Num desc",
        {keyword});
    return {};
}

}  // namespace ravo
