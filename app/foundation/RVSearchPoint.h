#pragma once

#include <string>
#include <vector>

namespace ravo {

// A small cache of chosen and hot city names in Documents/Cache/CacheList.sqlite (tables
// HistoryCity and HotCity, columns `datas` and `HistoryTime`), plus a keyword lookup in the
// bundle's read-only "note.db". Every operation opens the database it needs and closes it again.
// City names reach SQL only as bound values; `datas` is compared with LIKE, so the case of Latin
// letters is ignored and "%" or "_" in a name act as wildcards.
class RVSearchPoint {
public:
    // Makes sure Documents/Cache exists; false when it cannot be created. `path` is not used.
    static bool dataPath(const std::string& path);

    // Whether a row of `tableName` ("HistoryCity" or "HotCity"; any other name answers false)
    // has `datas` like `searchText`.
    static bool QuerySqlExites(const std::string& tableName, const std::string& searchText);

    // Records the city with the current date-time text (a new row, or a new time for the rows
    // like it); whether the insert or update succeeded.
    static bool insertCityList(const std::string& city);
    static bool insertHotCityList(const std::string& city);

    // The recorded cities, newest first, at most six; empty when there are none.
    static std::vector<std::string> QueryHistoryCityList();
    // All hot cities in the order stored.
    static std::vector<std::string> QueryHotCityList();

    // Drops the history table; whether that succeeded.
    static bool DeleteHistory();

    // Runs the keyword query on the bundle's "note.db"; the rows are not collected, so the
    // list is empty.
    static std::vector<std::string> QueryPointList(const std::string& keyword);
};

}  // namespace ravo
