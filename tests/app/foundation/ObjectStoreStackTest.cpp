/*
 * Exercises the object store from end to end: rows are inserted through the model classes, written
 * by mmDAO, and read back after a relaunch. The tests share the mmDAO instance, so a test that
 * replaces or damages the store file calls resetInstance first and then starts again with relaunch
 * or setupEnvModel. A save reports through a completion that needs the run loop, so the tests pump
 * it before they look at the outcome. The later tests cover a store file that is old, damaged,
 * locked or of an unknown model.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "StoreFixture.h"
#include "api/RVLoginModel.h"
#include "api/RVStartPicModel.h"
#include "api/RVUserInfo.h"
#include "api/mmDAO.h"
#include "store/Database.h"
#include "sys/RunLoop.h"

namespace ravo {
namespace {

using store::Predicate;

class ObjectStoreStackTest : public test::StoreFixture {
protected:
    // Inserts the rows without saving them; a test that needs them on disk calls saveAndWait
    // afterwards. A failed ASSERT here leaves this helper only, and the calling test carries on.
    void addLogins(std::initializer_list<std::pair<const char*, const char*>> rows) {
        for (const auto& [name, user] : rows) {
            auto row = RVLoginModel::createNew();
            ASSERT_TRUE(row);
            row->setLoginName(name);
            row->setUserID(user);
        }
    }
    // An absent name becomes "-", so it shows up in a comparison instead of passing for an empty
    // text.
    static std::vector<std::string> names(const std::vector<RVLoginModel>& rows) {
        std::vector<std::string> out;
        for (const auto& row : rows) out.push_back(row.loginName().value_or("-"));
        return out;
    }
    // Returns the error given to the completion, or nullopt on success. Call it only with changes
    // pending: a save with nothing to write never calls its completion, so the wait would not be
    // met. The completion writes to locals by reference, so it has to run before this function
    // returns.
    std::optional<store::Error> saveAndWait() {
        bool done = false;
        std::optional<store::Error> error;
        mmDAO::instance()->save([&](std::optional<store::Error> e) {
            error = std::move(e);
            done = true;
        });
        runUntil([&] { return done; });
        return error;
    }
};

TEST_F(ObjectStoreStackTest, SavedObjectsSurviveARelaunch) {
    addLogins({{"amy", "1"}});
    EXPECT_EQ(saveAndWait(), std::nullopt);
    // Reading after a relaunch shows that the row came from the file and not from the objects
    // still held in memory.
    relaunch();
    EXPECT_EQ(names(RVLoginModel::filter(std::nullopt, {}, 0, 0)), std::vector<std::string>{"amy"});
}

TEST_F(ObjectStoreStackTest, SaveWithoutChangesNeverCallsItsCompletion) {
    int calls = 0;
    EXPECT_EQ(mmDAO::instance()->save([&](auto) { ++calls; }), std::nullopt);
    // Gives a completion that was merely late the chance to run, so that a count of zero means it
    // was never called.
    runUntilIdle();
    EXPECT_EQ(calls, 0);
}

TEST_F(ObjectStoreStackTest, OrderingKeysOffsetAndLimit) {
    // Inserted out of order, with "amy" twice, so that sorting by name leaves a tie for the second
    // key to settle.
    addLogins({{"bob", "2"}, {"amy", "9"}, {"amy", "1"}, {"cid", "3"}});
    struct Case {
        std::vector<std::string> orderBy;
        int offset;
        int limit;
        std::vector<std::string> expected;
    };
    // A leading minus sorts downwards. A limit of 0 means no limit, and a negative offset or limit
    // acts like 0. With offset 1 and limit 2 the sorted list amy, amy, bob, cid loses its first
    // entry and yields amy, bob.
    for (const Case& c : std::vector<Case>{
             {{"loginName"}, 0, 0, {"amy", "amy", "bob", "cid"}},
             {{"-loginName"}, 0, 0, {"cid", "bob", "amy", "amy"}},
             {{"loginName"}, 1, 2, {"amy", "bob"}},
             {{"loginName"}, -3, -1, {"amy", "amy", "bob", "cid"}},
         }) {
        EXPECT_EQ(names(RVLoginModel::filter(std::nullopt, c.orderBy, c.offset, c.limit)), c.expected);
    }
    // Two keys: by the first, then the second.
    const auto rows = RVLoginModel::filter(std::nullopt, {"loginName", "-userID"}, 0, 2);
    ASSERT_EQ(rows.size(), 2u);
    // Both rows are named amy, so "-userID" decides: 9 comes before 1, although they share the
    // first key.
    EXPECT_EQ(rows[0].userID(), "9");
    EXPECT_EQ(rows[1].userID(), "1");
    EXPECT_EQ(RVLoginModel::one(Predicate::compare("userID", Predicate::Operator::Equal, "3"))->loginName(),
              "cid");
}

TEST_F(ObjectStoreStackTest, BackgroundFetchesReportOnceOnTheMainThread) {
    addLogins({{"amy", "1"}});
    int calls = 0;
    // Starts with one element, so the list is empty at the end only if the result block really
    // replaced it.
    std::vector<RVLoginModel> found{RVLoginModel(nullptr)};
    RVLoginModel::filterOn(Predicate::compare("loginName", Predicate::Operator::Equal, "nobody"), {}, 0, 0,
                           [&](std::vector<RVLoginModel> rows) {
                               ++calls;
                               found = std::move(rows);
                           });
    runUntil([&] { return calls > 0; });
    // The wait above stops at the first call; draining the loop afterwards would expose a second
    // one.
    runUntilIdle();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(found.empty());

    // A query that fails hands its error to the result block, once, with no objects.
    calls = 0;
    std::optional<store::Error> error;
    // The first block runs the query and the second receives its outcome. Sorting by an attribute
    // the entity lacks is what makes this fetch fail.
    RVLoginModel::async(
        [](store::Context& context, const std::string& entity) {
            return context.fetch(managed::makeRequest(entity, std::nullopt, {"noSuchAttribute"}, 0, 0));
        },
        [&](std::vector<RVLoginModel> rows, std::optional<store::Error> e) {
            ++calls;
            // Checked inside the block, since the thread it runs on can't be told from outside.
            EXPECT_TRUE(sys::RunLoop::main().isMainThread());
            EXPECT_TRUE(rows.empty());
            error = std::move(e);
        });
    runUntil([&] { return calls > 0; });
    runUntilIdle();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(error);
}

TEST_F(ObjectStoreStackTest, FailedWriteReachesTheCompletionAndTheLog) {
    auto db = store::Database::open(storeFile());
    ASSERT_TRUE(db);
    // The trigger is stored in the database file, so it also applies to the connection mmDAO uses.
    // It aborts every insert into the login table, which makes the save fail while the store
    // itself stays open and readable.
    ASSERT_FALSE(
        db->exec("CREATE TRIGGER refuse BEFORE INSERT ON RVLoginModel BEGIN SELECT RAISE(ABORT, 'no'); END"));
    addLogins({{"amy", "1"}});
    const auto error = saveAndWait();
    ASSERT_TRUE(error);
    EXPECT_TRUE(logs().contains(sys::LogStream::System, "Store save failed"));
}

TEST_F(ObjectStoreStackTest, OlderStoreFileIsMigrated) {
    // A file of an older model whose login entity had no user id yet.
    mmDAO::resetInstance();
    std::filesystem::remove(storeFile());
    {
        // This model has no userID, the attribute that the current model must add when it opens
        // the file.
        auto model = store::Model::make(
            "RavoDB", {{"RVLoginModel", {"loginName", "password", "isUninLogin", "isAutoLogin"}}});
        auto old = store::ObjectStore::open(*model, storeFile());
        ASSERT_TRUE(old);
        (*old)->mainContext().insert("RVLoginModel")->setValue("loginName", "amy");
        bool saved = false;
        (*old)->save([&](auto) { saved = true; });
        // The save finishes later, so the wait keeps the old store alive until the row is written.
        // The enclosing block then destroys that store before the relaunch opens the same file.
        runUntil([&] { return saved; });
    }
    relaunch();
    const auto rows = RVLoginModel::filter(std::nullopt, {}, 0, 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].loginName(), "amy");
    // An attribute added by the migration reads as absent, not as an empty text.
    EXPECT_EQ(rows[0].userID(), std::nullopt);
}

TEST_F(ObjectStoreStackTest, DamagedStoreIsMovedAsideAndReplaced) {
    addLogins({{"amy", "1"}});
    ASSERT_EQ(saveAndWait(), std::nullopt);
    mmDAO::resetInstance();
    // Overwrites the whole file, header included, so it can no longer be recognised as a database.
    // The instance was reset first so that no open store still holds the file.
    std::ofstream(storeFile(), std::ios::trunc) << std::string(4096, 'x');

    relaunch();
    // A fresh, empty store; the damaged file kept beside it under a dated name.
    EXPECT_TRUE(RVLoginModel::filter(std::nullopt, {}, 0, 0).empty());
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(storeFile().parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("RavoDB-damaged-")) aside.push_back(name);
    }
    ASSERT_FALSE(aside.empty());
    // Directory order is unspecified, so the first match may be the database itself or a companion
    // file whose name continues after ".sqlite", such as a write-ahead log.
    EXPECT_TRUE(aside[0].ends_with(".sqlite") || aside[0].find(".sqlite-") != std::string::npos);
    EXPECT_TRUE(logs().contains(sys::LogStream::System, "Unresolved error"));
    // The new store works.
    addLogins({{"bob", "2"}});
    EXPECT_EQ(saveAndWait(), std::nullopt);
}

// The folder's files by name, with their bytes (the "-shm" index only by name: reading the store
// moves its read marks).
std::map<std::string, std::string> filesIn(const std::filesystem::path& folder) {
    // Comparing two of these maps reveals a file that was added, removed or renamed, as well as
    // one whose bytes changed.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        std::ifstream in(entry.path(), std::ios::binary);
        files[name] = name.ends_with("-shm") ? "" : std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

TEST_F(ObjectStoreStackTest, StoreLockedByAnotherProcessIsLeftAlone) {
    addLogins({{"amy", "1"}});
    ASSERT_EQ(saveAndWait(), std::nullopt);
    mmDAO::resetInstance();
    auto opened = store::Database::open(storeFile());
    ASSERT_TRUE(opened);
    // Kept in an optional so that the test can close this connection, and with it drop the lock,
    // at a chosen moment.
    std::optional<store::Database> other(std::move(*opened));
    ASSERT_FALSE(other->exec("BEGIN EXCLUSIVE"));
    // Taken after the lock, so files that this second connection creates are already part of the
    // picture.
    const auto before = filesIn(storeFile().parent_path());

    // Set on the new instance before it opens the store, so that the open gives up after 50 ms
    // instead of waiting for its usual time.
    mmDAO::instance()->busyTimeout = std::chrono::milliseconds(50);
    const auto error = mmDAO::instance()->setupEnvModel("RavoDB", "RavoDB.sqlite");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, store::ErrorCode::Busy);
    EXPECT_EQ(filesIn(storeFile().parent_path()), before);
    // A busy store must not take the path of a damaged one, which would move good data aside.
    EXPECT_FALSE(logs().contains(sys::LogStream::System, "Moved"));

    // Once the other process lets go, the next launch finds the login where it was.
    other.reset();
    relaunch();
    EXPECT_EQ(names(RVLoginModel::filter(std::nullopt, {}, 0, 0)), std::vector<std::string>{"amy"});
}

TEST_F(ObjectStoreStackTest, DamagedStoreThatCannotBeMovedIsKept) {
    // The dated name added to this file's name is longer than a file name may be, so the move fails.
    const std::string name = std::string(240, 'r') + ".sqlite";
    const auto file = storeFile().parent_path() / name;
    const std::string damage(4096, 'x');
    std::ofstream(file, std::ios::binary) << damage;

    mmDAO::resetInstance();
    const auto error = mmDAO::instance()->setupEnvModel("RavoDB", name);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, store::ErrorCode::Damaged);
    // When the move fails the file keeps its bytes; nothing is created over it.
    EXPECT_EQ(filesIn(file.parent_path()).at(name), damage);
    EXPECT_TRUE(logs().contains(sys::LogStream::System, "Could not move the unusable store aside"));
    EXPECT_FALSE(logs().contains(sys::LogStream::System, "Moved"));
}

TEST_F(ObjectStoreStackTest, StartPictureRecordIsMadeFromAReplyObjectAndKept) {
    const auto made = RVStartPicModel::getModelWithDic(nlohmann::json::parse(
        R"({"StartTime":"2015-06-18 00:00","EndTime":"2015-06-30 23:59","IsZoom":1,
            "URL":"http://img.test/start.jpg","HtmlURL":"http://m.test/sale.html"})"));
    ASSERT_TRUE(made);
    // The reply holds the number 1, but the record keeps it as text.
    EXPECT_EQ(made->isZoom(), "1");
    // Saved without a completion, so there is nothing to wait for; the rows read after the
    // relaunch show that the write arrived.
    EXPECT_EQ(RVStartPicModel::save(nullptr), std::nullopt);
    relaunch();
    const auto rows = RVStartPicModel::filter(std::nullopt, {}, 0, 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].startTime(), "2015-06-18 00:00");
    EXPECT_EQ(rows[0].endTime(), "2015-06-30 23:59");
    EXPECT_EQ(rows[0].url(), "http://img.test/start.jpg");
    EXPECT_EQ(rows[0].htmlURL(), "http://m.test/sale.html");

    // Missing keys: absent texts, and the formatted zoom flag "(null)".
    const auto bare = RVStartPicModel::getModelWithDic(nlohmann::json::object());
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->url(), std::nullopt);
    EXPECT_EQ(bare->isZoom(), "(null)");
}

TEST_F(ObjectStoreStackTest, UnknownModelFailsToOpen) {
    mmDAO::resetInstance();
    EXPECT_TRUE(mmDAO::instance()->setupEnvModel("OtherDB", "Other.sqlite"));
    // Without an open store createNew gives an empty result, so callers have to test it before
    // use.
    EXPECT_FALSE(RVLoginModel::createNew());
}

}  // namespace
}  // namespace ravo
