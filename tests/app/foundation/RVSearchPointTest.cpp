/*
 * Exercises the city history, the hot-city list and the keyword lookup against real SQLite files
 * in the test's own folders. Tests write through RVSearchPoint and read back either through its
 * queries or, with rows(), straight from the database file, which shows stored rows and times the
 * queries leave out. The manual clock supplies the times, so it has to be advanced between inserts
 * whose order matters. Log lines tell a database that could not be opened from one that merely has
 * no answer, since both give an empty list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "foundation/RVSearchPoint.h"
#include "store/Database.h"
#include "support/PlatformTest.h"
#include "sys/AppDirectories.h"
#include "sys/Bundle.h"
#include "sys/Log.h"

namespace {

using ravo::RVSearchPoint;
using Cities = std::vector<std::string>;

class RVSearchPointTest : public ravo::test::PlatformTest {
protected:
    // Spelled out here and not taken from RVSearchPoint, so a change of folder or file name there
    // shows up as a failure.
    std::filesystem::path databaseFile() const {
        return sys::AppDirectories::documentsCache() / "CacheList.sqlite";
    }

    // Every row of a table, city -> time, read behind the cache's back.
    std::map<std::string, std::string> rows(const std::string& table) {
        // Keyed by city, so the size counts different names, and the order is that of the map, not
        // of the table.
        std::map<std::string, std::string> result;
        auto database = store::Database::open(databaseFile());
        // EXPECT and not ASSERT, because an ASSERT can stand only in a function that returns void.
        EXPECT_TRUE(database);
        auto statement = database->prepare("select datas, HistoryTime from " + table);
        // A table that does not exist makes prepare fail and reads as no rows.
        if (!statement) return result;
        while (statement->step() == store::Statement::Step::Row) {
            result[statement->columnText(0).value_or("<NULL>")] = statement->columnText(1).value_or("<NULL>");
        }
        return result;
    }

    // The clock moves on before each insert, so every city in the list gets a later time than the
    // one before it; newest-first order depends on that. A failed ASSERT leaves this helper but
    // not the test that called it.
    void record(const Cities& cities) {
        for (const std::string& city : cities) {
            clock().advance(1);
            ASSERT_TRUE(RVSearchPoint::insertCityList(city)) << city;
        }
    }
};

TEST_F(RVSearchPointTest, FirstRecordCreatesFolderFileAndTable) {
    EXPECT_FALSE(std::filesystem::exists(sys::AppDirectories::documentsCache()));
    // Asking before anything was recorded gives an empty list, even with no folder on disk.
    EXPECT_EQ(RVSearchPoint::QueryHistoryCityList(), Cities{});
    EXPECT_TRUE(RVSearchPoint::insertCityList("上海"));
    EXPECT_TRUE(std::filesystem::is_regular_file(databaseFile()));
    EXPECT_EQ(RVSearchPoint::QueryHistoryCityList(), Cities{"上海"});
    // Stamped with the week-year date-time text of the manual clock (2023-11-15 06:13:20 here).
    EXPECT_EQ(rows("HistoryCity"), (std::map<std::string, std::string>{{"上海", "2023-11-15 06:13:20"}}));
}

TEST_F(RVSearchPointTest, NewestSixFirstAndARecordedCityMovesUp) {
    // Seven cities go in and six come back: 北京, the oldest, is left out of the answer but keeps
    // its row, as the count of 7 below shows.
    record({"北京", "上海", "广州", "深圳", "杭州", "成都", "西安"});
    EXPECT_EQ(RVSearchPoint::QueryHistoryCityList(),
              (Cities{"西安", "成都", "杭州", "深圳", "广州", "上海"}));

    // Recording 北京 again updates its row and adds none, so it moves to the front and 上海 becomes
    // the one cut off.
    record({"北京"});
    EXPECT_EQ(rows("HistoryCity").size(), 7u);
    EXPECT_EQ(RVSearchPoint::QueryHistoryCityList(),
              (Cities{"北京", "西安", "成都", "杭州", "深圳", "广州"}));
}

// SQL LIKE ignores the case of ASCII letters and lets _ stand for one character. The pattern has
// to cover the whole name, so "Shang" does not find "Shanghai".
TEST_F(RVSearchPointTest, CityComparisonIsLike) {
    record({"Shanghai", "Beijing"});
    EXPECT_TRUE(RVSearchPoint::QuerySqlExites("HistoryCity", "SHANGHAI"));
    EXPECT_TRUE(RVSearchPoint::QuerySqlExites("HistoryCity", "B_ijing"));
    EXPECT_FALSE(RVSearchPoint::QuerySqlExites("HistoryCity", "Shang"));
    EXPECT_FALSE(RVSearchPoint::QuerySqlExites("HotCity", "Shanghai"));

    record({"shanghai"});  // the same row, in its stored spelling, gets the new time
    EXPECT_EQ(RVSearchPoint::QueryHistoryCityList(), (Cities{"Shanghai", "Beijing"}));
    record({"%"});  // a wildcard matches every row: all get the new time, none is added
    // Equal times leave the order of the two cities open, so the times are compared here and not
    // the list.
    const auto all = rows("HistoryCity");
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(all.at("Shanghai"), all.at("Beijing"));
}

// Pasted into the statement, this name would close the quote and add a condition true for every
// row. The lookup would then find a match, and recording would restamp all rows; the unchanged
// times of 北京 and 上海 show that neither happens.
TEST_F(RVSearchPointTest, QuotedNameIsAValueNotSql) {
    const std::string evil = "x' OR '1'='1";
    record({"北京", "上海"});
    const auto before = rows("HistoryCity");
    EXPECT_FALSE(RVSearchPoint::QuerySqlExites("HistoryCity", evil));

    record({evil});
    auto after = rows("HistoryCity");
    EXPECT_EQ(after.size(), 3u);
    EXPECT_EQ(after.at("北京"), before.at("北京"));
    EXPECT_EQ(after.at("上海"), before.at("上海"));
    EXPECT_TRUE(RVSearchPoint::QuerySqlExites("HistoryCity", evil));
    EXPECT_FALSE(RVSearchPoint::QuerySqlExites("HistoryCity", "y' OR '1'='1"));

    record({evil});  // recorded again: only its own row changes
    after = rows("HistoryCity");
    EXPECT_EQ(after.size(), 3u);
    EXPECT_EQ(after.at("北京"), before.at("北京"));
    EXPECT_EQ(after.at("上海"), before.at("上海"));
    EXPECT_EQ(RVSearchPoint::QueryHistoryCityList(), (Cities{evil, "上海", "北京"}));
}

// A table name cannot be bound as a parameter, so it has to match one of the known names exactly;
// even "historycity" is refused, though SQLite itself ignores case in table names. The pattern "%"
// would match the recorded 北京, so a false answer comes from the name and not from a lack of rows.
TEST_F(RVSearchPointTest, OnlyTheTwoCityTablesCanBeAsked) {
    record({"北京"});
    ASSERT_TRUE(RVSearchPoint::insertHotCityList("三亚"));
    for (const char* table : {"sqlite_master", "HistoryCity; DROP TABLE HotCity", "historycity", ""}) {
        EXPECT_FALSE(RVSearchPoint::QuerySqlExites(table, "%")) << table;
    }
    // The hot city is still there, so the DROP in the second name was not run.
    EXPECT_EQ(RVSearchPoint::QueryHotCityList(), Cities{"三亚"});
}

// Recording 三亚 a second time reports success but neither adds a row nor moves it, unlike the
// history, where a repeated city goes to the front.
TEST_F(RVSearchPointTest, HotCitiesKeepTheirOrderAndAreRecordedOnce) {
    for (const char* city : {"三亚", "厦门", "三亚"}) {
        clock().advance(1);
        EXPECT_TRUE(RVSearchPoint::insertHotCityList(city));
    }
    EXPECT_EQ(RVSearchPoint::QueryHotCityList(), (Cities{"三亚", "厦门"}));
    EXPECT_EQ(RVSearchPoint::QueryHistoryCityList(), Cities{});
}

TEST_F(RVSearchPointTest, DeleteHistoryDropsTheTableUntilTheNextRecord) {
    record({"北京"});
    ASSERT_TRUE(RVSearchPoint::insertHotCityList("三亚"));
    EXPECT_TRUE(RVSearchPoint::DeleteHistory());
    EXPECT_EQ(RVSearchPoint::QueryHistoryCityList(), Cities{});
    // The table is already gone, so a second delete has nothing to drop and answers false. The hot
    // cities live in another table and stay, and the next record creates the history table anew.
    EXPECT_FALSE(RVSearchPoint::DeleteHistory());
    EXPECT_EQ(RVSearchPoint::QueryHotCityList(), Cities{"三亚"});
    record({"上海"});
    EXPECT_EQ(RVSearchPoint::QueryHistoryCityList(), Cities{"上海"});
}

TEST_F(RVSearchPointTest, UnusableCacheFolderAnswersNoAndEmpty) {
    // A file where the folder should be: nothing can be created or opened.
    std::filesystem::create_directories(sys::AppDirectories::documents());
    // The parent folder has to exist first, or this stream could not create the file that blocks
    // the cache folder.
    std::ofstream(sys::AppDirectories::documentsCache()) << "not a folder";
    EXPECT_FALSE(RVSearchPoint::dataPath(""));
    EXPECT_FALSE(RVSearchPoint::insertCityList("上海"));
    EXPECT_FALSE(RVSearchPoint::insertHotCityList("上海"));

    // Cleared so that the count below covers just the four calls that follow, one line for each.
    logs().clear();
    EXPECT_EQ(RVSearchPoint::QueryHistoryCityList(), Cities{});
    EXPECT_EQ(RVSearchPoint::QueryHotCityList(), Cities{});
    EXPECT_FALSE(RVSearchPoint::QuerySqlExites("HistoryCity", "上海"));
    EXPECT_FALSE(RVSearchPoint::DeleteHistory());
    EXPECT_EQ(logs().lines(sys::LogStream::System), Cities(4, "数据打开失败"));
}

TEST_F(RVSearchPointTest, KeywordLookupRunsOnTheBundleDatabase) {
    const std::filesystem::path bundle = tempDir() / "bundle";
    std::filesystem::create_directories(bundle);
    sys::Bundle::setRoot(bundle);

    // The new bundle folder holds no note.db yet, so the lookup logs that opening failed and
    // returns an empty list.
    EXPECT_EQ(RVSearchPoint::QueryPointList("sh"), Cities{});
    EXPECT_TRUE(logs().contains(sys::LogStream::System, "数据打开失败"));

    {
        // Opening creates the file. The inner scope ends the use of this handle before the lookups
        // open the same database.
        auto note = store::Database::open(bundle / "note.db");
        ASSERT_TRUE(note);
        // exec returns an error when it fails, so false means the statements ran.
        ASSERT_FALSE(
            note->exec("CREATE TABLE book (KeyWordPre TEXT, KeyWordAll TEXT, KeyWord TEXT, Num INTEGER);"
                       "INSERT INTO book VALUES ('sh', 'shanghai', '上海', 3);"));
    }
    logs().clear();
    EXPECT_EQ(RVSearchPoint::QueryPointList("sh"), Cities{});
    EXPECT_EQ(RVSearchPoint::QueryPointList("x' OR '1'='1"), Cities{});
    // The lists are empty as they were without the file; the silent log is what shows that the
    // database opened and the query ran.
    EXPECT_TRUE(logs().lines(sys::LogStream::System).empty());
}

}  // namespace
