/*
 * Runs the SQL layer against real SQLite files in the test's temporary directory, covering bound
 * text, LIKE matching, statement reuse, error results, read-only opening and a damaged file. Most
 * tests get a one-table database from openCities(), fill it with insert() and read it back through
 * a prepared statement. Failures are expected as return values: a failed open or prepare tests
 * false, while a failed exec returns an error and so tests true. Bind positions count from 1,
 * column positions from 0.
 */
#include <fstream>

#include "store/Database.h"
#include "support/PlatformTest.h"

namespace {

using ravo::test::PlatformTest;
using store::Database;
using store::ErrorCode;
using store::OpenMode;
using store::Statement;

class DatabaseTest : public PlatformTest {
protected:
    std::filesystem::path path() const { return tempDir() / "cities.sqlite"; }

    // IF NOT EXISTS keeps the rows of an existing file when the same path is opened again. EXPECT
    // is used because ASSERT needs a function that returns void.
    Database openCities() {
        auto db = Database::open(path());
        EXPECT_TRUE(db) << db.error().message;
        auto error =
            db->exec("CREATE TABLE IF NOT EXISTS City (datas VARCHAR(100), HistoryTime VARCHAR(100))");
        EXPECT_FALSE(error) << error->message;
        return std::move(*db);
    }

    // An absent city is stored as NULL, which is not the same as empty text. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    void insert(Database& db, const std::optional<std::string>& city, const std::string& time) {
        auto statement = db.prepare("INSERT INTO City (datas, HistoryTime) VALUES (?, ?)");
        ASSERT_TRUE(statement) << statement.error().message;
        ASSERT_TRUE(statement->bind(1, city));
        ASSERT_TRUE(statement->bindText(2, time));
        ASSERT_EQ(statement->step(), Statement::Step::Done) << statement->error().message;
    }

    std::vector<std::string> citiesLike(Database& db, const std::string& pattern) {
        // Ordering by rowid gives insertion order, so callers can compare whole lists.
        auto statement = db.prepare("SELECT datas FROM City WHERE datas LIKE ? ORDER BY rowid");
        EXPECT_TRUE(statement);
        EXPECT_TRUE(statement->bindText(1, pattern));
        std::vector<std::string> found;
        while (statement->step() == Statement::Step::Row)
            found.push_back(statement->columnText(0).value_or("?"));
        return found;
    }
};

TEST_F(DatabaseTest, BoundTextRoundTripsExactlyAndNullReadsAbsent) {
    Database db = openCities();
    // The quote and "--" would break a statement built by pasting text together. The NUL is
    // appended on its own because it would end a C string literal early; code that measured the
    // text with strlen would lose the NUL and the "x" after it.
    const std::string awkward =
        std::string("O'Hare'); DROP TABLE City; --\n上海") + std::string(1, '\0') + "x";
    insert(db, awkward, "2015-07-03 10:00:00");
    insert(db, std::nullopt, "t");

    auto statement = db.prepare("SELECT datas, HistoryTime FROM City ORDER BY rowid");
    ASSERT_TRUE(statement);
    ASSERT_EQ(statement->step(), Statement::Step::Row);
    EXPECT_EQ(statement->columnText(0), awkward);
    EXPECT_EQ(statement->columnText(1), "2015-07-03 10:00:00");
    EXPECT_EQ(statement->columnText(7), std::nullopt);  // out of range
    ASSERT_EQ(statement->step(), Statement::Step::Row);
    EXPECT_EQ(statement->columnText(0), std::nullopt);
    EXPECT_EQ(statement->step(), Statement::Step::Done);
    EXPECT_EQ(statement->columnText(1), std::nullopt);  // no current row
}

TEST_F(DatabaseTest, LikeIsAsciiCaseInsensitiveWithPercentAndUnderscoreWildcards) {
    Database db = openCities();
    for (const char* city :
         {"Shanghai", "shanghai", "SHANGHAI2", "上海", "上海市", "50%off", "a_b", "axb", "Émile"}) {
        insert(db, std::string(city), "t");
    }
    struct Case {
        std::string pattern;
        std::vector<std::string> expected;
    };
    // Each expected list is in insertion order. "上_" finds "上海" (two characters) but not "上海市"
    // (three); each of these characters takes three bytes in UTF-8, so matching by bytes would
    // find neither.
    const std::vector<Case> cases = {
        {"shanghai", {"Shanghai", "shanghai"}},
        {"Shang%", {"Shanghai", "shanghai", "SHANGHAI2"}},
        {"上_", {"上海"}},  // "_" is one character, not one byte
        {"上%", {"上海", "上海市"}},
        {"50%", {"50%off"}},
        {"a_b", {"a_b", "axb"}},  // a stored "_" or "%" is a wildcard too
        {"émile", {}},            // only ASCII letters fold
        {"%", {"Shanghai", "shanghai", "SHANGHAI2", "上海", "上海市", "50%off", "a_b", "axb", "Émile"}},
    };
    for (const auto& c : cases) EXPECT_EQ(citiesLike(db, c.pattern), c.expected) << c.pattern;
}

TEST_F(DatabaseTest, StatementReusedAfterResetAndOutlivingItsDatabase) {
    std::optional<Statement> kept;
    {
        Database db = openCities();
        insert(db, std::string("Sanya"), "1");
        insert(db, std::string("Xiamen"), "2");
        auto statement = db.prepare("SELECT datas FROM City WHERE HistoryTime = ?");
        ASSERT_TRUE(statement);
        // Moving the statement out lets it live on after db is destroyed at the closing brace, so
        // the connection has to stay usable for as long as the statement does.
        kept.emplace(std::move(*statement));
    }
    for (const auto& [time, city] : {std::pair{"2", "Xiamen"}, {"1", "Sanya"}}) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset. On the
        // first pass the reset has nothing to undo.
        kept->reset();
        ASSERT_TRUE(kept->bindText(1, time));
        ASSERT_EQ(kept->step(), Statement::Step::Row);
        EXPECT_EQ(kept->columnText(0), city);
    }
}

TEST_F(DatabaseTest, FailuresComeBackAsErrors) {
    Database db = openCities();
    auto bad = db.prepare("SELEC datas FROM City");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().code, ErrorCode::Sql);
    EXPECT_NE(bad.error().message.find("syntax"), std::string::npos) << bad.error().message;

    auto missing = db.prepare("SELECT * FROM NoSuchTable");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find("NoSuchTable"), std::string::npos);

    // Only one statement: a second one would otherwise be dropped silently.
    EXPECT_FALSE(db.prepare("DELETE FROM City; DROP TABLE City"));
    // Blank space or a comment after the semicolon does not count as a second statement.
    EXPECT_TRUE(db.prepare("SELECT 1;  \n"));
    EXPECT_TRUE(db.prepare("SELECT 1; -- a note"));
    // SQLite itself reports success for text that holds no statement, so the wrapper has to turn
    // this case into a failure.
    EXPECT_FALSE(db.prepare("   "));

    // A true result here means that exec returned an error.
    EXPECT_TRUE(db.exec("DROP TABLE Nothing"));

    auto statement = db.prepare("SELECT ?");
    ASSERT_TRUE(statement);
    EXPECT_FALSE(statement->bindText(2, "x"));  // no such parameter
}

TEST_F(DatabaseTest, ReadOnlyOpenReadsButNeverWritesOrCreates) {
    auto missing = Database::open(tempDir() / "note.db", OpenMode::ReadOnly);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, ErrorCode::Open);
    EXPECT_FALSE(std::filesystem::exists(tempDir() / "note.db"));

    {
        // The block closes the writing connection before the file is opened again read-only.
        Database db = openCities();
        insert(db, std::string("Sanya"), "1");
    }
    auto readOnly = Database::open(path(), OpenMode::ReadOnly);
    ASSERT_TRUE(readOnly);
    auto count = readOnly->prepare("SELECT count(*) FROM City");
    ASSERT_TRUE(count);
    ASSERT_EQ(count->step(), Statement::Step::Row);
    EXPECT_EQ(count->columnInteger(0), 1);
    auto error = readOnly->exec("DELETE FROM City");
    ASSERT_TRUE(error);
    EXPECT_NE(error->message.find("readonly"), std::string::npos) << error->message;
}

TEST_F(DatabaseTest, FileThatIsNotADatabaseGivesDamagedOnFirstUse) {
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before SQLite opens it.
    std::ofstream(path()) << "this is not a database, just some text that is long enough to fill a header";
    auto db = Database::open(path());
    ASSERT_TRUE(db);  // SQLite reads the file lazily
    // Reading the schema table forces the first real look at the file, which is where the bad
    // header shows up.
    auto error = db->exec("SELECT * FROM sqlite_master");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, ErrorCode::Damaged);
}

}  // namespace
