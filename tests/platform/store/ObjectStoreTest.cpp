/*
 * Follows changes through the store's contexts: a private context saves into the main context, the
 * main context's changes move into the writer context, and the writer puts them on disk. The tests
 * watch each stage through hasChanges(), fetches and direct reads of the file. Where the state
 * between two stages matters, a QueueGate holds back the writer's queue, so the disk write waits
 * until the gate is released. Other tests cover failed writes, object identity, deletion and
 * refused names.
 */
#include <atomic>

#include "StoreTest.h"
#include "store/ObjectStore.h"
#include "sys/RunLoop.h"

namespace {

using ravo::test::QueueGate;
using ravo::test::StoreTest;
using ravo::test::values;
using store::Context;
using store::FetchRequest;
using store::Object;
using store::Predicate;

using Values = std::vector<std::pair<std::string, std::optional<std::string>>>;

class ObjectStoreTest : public StoreTest {
protected:
    // Attributes that are not listed stay absent and reach the file as NULL.
    std::shared_ptr<Object> insert(Context& context, const std::string& entity, const Values& attributes) {
        auto object = context.insert(entity);
        EXPECT_TRUE(object);
        for (const auto& [name, value] : attributes) EXPECT_TRUE(object->setValue(name, value));
        return object;
    }

    std::vector<std::shared_ptr<Object>> fetchAll(Context& context, const std::string& entity) {
        auto result = context.fetch(FetchRequest{entity});
        // The message is evaluated only when the check fails, which is when there is an error to
        // read.
        EXPECT_FALSE(result.error) << result.error->message;
        return result.objects;
    }

    // Counts what has really been written: the file is read over a separate connection, which
    // cannot see changes still held in a context.
    std::size_t rowsOnFile(const std::string& table) {
        return fileRows("SELECT * FROM \"" + table + "\"").size();
    }
};

TEST_F(ObjectStoreTest, EveryEntityRoundTripsThroughTheFile) {
    const std::vector<std::pair<std::string, Values>> records = {
        {"Item", {{"name", "O'Brien\"; DROP TABLE Item; --"}, {"city", "上海"}, {"rank", std::nullopt}}},
        {"Account", {{"loginName", "13800000000"}, {"password", ""}, {"isAutoLogin", "1"}}},
        {"Banner",
         {{"url", "http://example.test/a b?c=d&e"}, {"startTime", "line\nbreak"}, {"endTime", "\t"}}},
    };
    {
        // The block destroys this store, so the second one can get the records only from the file.
        // The records mix absent and empty values, quotes, control characters and non-ASCII text.
        auto store = open();
        for (const auto& [entity, attributes] : records) insert(store->mainContext(), entity, attributes);
        EXPECT_EQ(saveAndWait(*store), std::nullopt);
    }
    auto store = open();
    for (const auto& [entity, attributes] : records) {
        auto objects = fetchAll(store->mainContext(), entity);
        ASSERT_EQ(objects.size(), 1u) << entity;
        EXPECT_EQ(objects[0]->entityName(), entity);
        for (const auto& [name, value] : attributes)
            EXPECT_EQ(objects[0]->value(name), value) << entity << "." << name;
    }
    // Keys go on from the largest in the file: a new object never replaces an old row.
    insert(store->mainContext(), "Item", {{"name", "second"}});
    EXPECT_EQ(saveAndWait(*store), std::nullopt);
    EXPECT_EQ(values(fetchAll(store->mainContext(), "Item"), "name"),
              (std::vector<std::string>{"O'Brien\"; DROP TABLE Item; --", "second"}));
}

TEST_F(ObjectStoreTest, SavePushesFromMainIntoWriterThenOntoDisk) {
    auto store = open();
    insert(store->mainContext(), "Account", {{"loginName", "amy"}});
    EXPECT_TRUE(store->mainContext().hasChanges());
    EXPECT_FALSE(store->writerContext().hasChanges());

    // The gate must be in the writer's queue before save() is called, so that the disk write lines
    // up behind it.
    QueueGate gate(store->writerContext());
    bool saved = false;
    std::optional<store::Error> error;
    store->save([&](std::optional<store::Error> e) {
        EXPECT_TRUE(sys::RunLoop::main().isMainThread());
        error = e;
        saved = true;
    });
    // Checked before the main loop runs: the move from main to writer is complete when save()
    // returns, and only the disk write is still to come.
    EXPECT_FALSE(store->mainContext().hasChanges());
    EXPECT_TRUE(store->writerContext().hasChanges());
    EXPECT_EQ(rowsOnFile("Account"), 0u);

    gate.release();
    // The callback is delivered on the main thread, so the loop has to run for it to arrive.
    ASSERT_TRUE(runUntil([&] { return saved; }));
    EXPECT_EQ(error, std::nullopt);
    EXPECT_FALSE(store->writerContext().hasChanges());
    EXPECT_EQ(fileRows("SELECT loginName, password FROM Account"),
              (std::vector<std::vector<std::optional<std::string>>>{{"amy", std::nullopt}}));
}

TEST_F(ObjectStoreTest, FailedDiskWriteIsReportedAndKeptForTheNextSave) {
    auto store = open();
    // The trigger makes SQLite abort each insert into Item, which fails the write without damaging
    // the file.
    execOnFile("CREATE TRIGGER refuse BEFORE INSERT ON Item BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
    auto item = insert(store->mainContext(), "Item", {{"name", "kept"}});

    auto error = saveAndWait(*store);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, store::ErrorCode::Sql);
    EXPECT_NE(error->message.find("disk says no"), std::string::npos) << error->message;
    // After the failure the writer still holds the change, and nothing of it is on disk.
    EXPECT_TRUE(store->writerContext().hasChanges());
    EXPECT_EQ(rowsOnFile("Item"), 0u);
    // Still visible to fetches while it waits in the writer.
    EXPECT_EQ(values(fetchInBackgroundAndWait(*store, FetchRequest{"Item"}).objects, "name"),
              std::vector<std::string>{"kept"});

    execOnFile("DROP TRIGGER refuse");
    // The main context has nothing new to offer, so the next save succeeds only by writing what
    // the writer kept.
    EXPECT_FALSE(store->mainContext().hasChanges());
    EXPECT_EQ(saveAndWait(*store), std::nullopt);
    EXPECT_FALSE(store->writerContext().hasChanges());
    EXPECT_EQ(rowsOnFile("Item"), 1u);
}

TEST_F(ObjectStoreTest, FetchInBackgroundSeesASaveThatHasNotReachedTheDisk) {
    auto store = open();
    insert(store->mainContext(), "Account", {{"loginName", "amy"}});
    QueueGate gate(store->writerContext());
    bool saved = false;
    store->save([&](auto) { saved = true; });

    // This finishes while the writer's queue is still blocked, so a background fetch must not wait
    // for that queue. It has to take the row from the writer's pending changes, as the file has
    // none yet.
    auto found = fetchInBackgroundAndWait(*store, FetchRequest{"Account"});
    EXPECT_EQ(values(found.objects, "loginName"), std::vector<std::string>{"amy"});
    EXPECT_EQ(rowsOnFile("Account"), 0u);
    gate.release();
    // The callback writes to a local variable, so the test waits for it before returning.
    EXPECT_TRUE(runUntil([&] { return saved; }));
    EXPECT_EQ(rowsOnFile("Account"), 1u);
}

TEST_F(ObjectStoreTest, PrivateContextSaveMovesChangesIntoMainOnly) {
    auto store = open();
    auto row = insert(store->mainContext(), "Item", {{"name", "before"}, {"city", "Sanya"}});
    ASSERT_EQ(saveAndWait(*store), std::nullopt);

    auto child = store->newPrivateContext();
    // Atomic because the child's queue sets it while the main thread polls it.
    std::atomic<bool> done = false;
    // The child is used on its own queue, and the object it fetches there is its own, not the row
    // held by the test.
    child->perform([&] {
        auto objects = child->fetch(FetchRequest{"Item"}).objects;
        objects.at(0)->setValue("name", "after");
        child->insert("Item")->setValue("name", "added");
        child->save();
        done = true;
    });
    ASSERT_TRUE(runUntil([&] { return done.load(); }));
    // The child's save stops at the main context: main now has changes to save, while the file
    // still holds "before".
    EXPECT_TRUE(store->mainContext().hasChanges());
    EXPECT_FALSE(child->hasChanges());
    EXPECT_EQ(row->value("name"), "after");  // the main context's own object took the change
    // The child changed only name, so city must come through the merge untouched.
    EXPECT_EQ(row->value("city"), "Sanya");
    EXPECT_EQ(fileRows("SELECT name FROM Item"),
              (std::vector<std::vector<std::optional<std::string>>>{{"before"}}));

    ASSERT_EQ(saveAndWait(*store), std::nullopt);
    // Key order puts the old row first, since the added one was given a later key.
    EXPECT_EQ(fileRows("SELECT name FROM Item ORDER BY _pk"),
              (std::vector<std::vector<std::optional<std::string>>>{{"after"}, {"added"}}));
}

TEST_F(ObjectStoreTest, ObjectsKeepTheirIdentityAndTheirUnsavedValues) {
    auto store = open();
    Context& main = store->mainContext();
    insert(main, "Item", {{"name", "a"}});
    ASSERT_EQ(saveAndWait(*store), std::nullopt);

    auto first = fetchAll(main, "Item");
    ASSERT_EQ(first.size(), 1u);
    first[0]->setValue("name", "edited");
    // The file still says "a". The second fetch must return the same object and must not overwrite
    // its unsaved "edited" with the stored value.
    auto second = fetchAll(main, "Item");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0], first[0]);
    EXPECT_EQ(second[0]->value("name"), "edited");

    // One id has an unknown key and one an unknown entity. Neither is an error here, whereas a
    // fetch for an unknown entity is refused.
    auto resolved = main.objects({first[0]->objectID(), {"Item", 999999}, {"NoEntity", 1}});
    EXPECT_FALSE(resolved.error);
    EXPECT_EQ(resolved.objects, first);  // unknown ids are left out
}

TEST_F(ObjectStoreTest, DeletionReachesTheDiskAndAnUnsavedInsertLeavesNoTrace) {
    auto store = open();
    Context& main = store->mainContext();
    auto kept = insert(main, "Item", {{"name", "kept"}});
    auto doomed = insert(main, "Item", {{"name", "doomed"}});
    ASSERT_EQ(saveAndWait(*store), std::nullopt);

    EXPECT_TRUE(main.deleteObject(doomed));
    EXPECT_TRUE(doomed->isDeleted());
    // A deleted object takes no more values, and deleting it a second time reports false.
    EXPECT_FALSE(doomed->setValue("name", "again"));
    EXPECT_FALSE(main.deleteObject(doomed));
    EXPECT_EQ(values(fetchAll(main, "Item"), "name"), std::vector<std::string>{"kept"});

    // Inserted and deleted between two saves, so there is neither a row to write nor one to
    // remove.
    auto fleeting = insert(main, "Item", {{"name", "fleeting"}});
    ASSERT_TRUE(main.deleteObject(fleeting));
    ASSERT_EQ(saveAndWait(*store), std::nullopt);
    EXPECT_EQ(fileRows("SELECT name FROM Item"),
              (std::vector<std::vector<std::optional<std::string>>>{{"kept"}}));

    auto child = store->newPrivateContext();
    EXPECT_FALSE(child->deleteObject(kept));  // not the child's object
    EXPECT_FALSE(main.deleteObject(nullptr));
}

TEST_F(ObjectStoreTest, UnknownNamesAreRefusedWithoutSideEffects) {
    auto store = open();
    Context& main = store->mainContext();
    EXPECT_EQ(main.insert("Nothing"), nullptr);
    auto item = insert(main, "Item", {});
    EXPECT_FALSE(item->setValue("colour", "red"));
    EXPECT_EQ(item->value("colour"), std::nullopt);

    // SQL cannot bind table or column names as parameters, so names have to be checked against the
    // model before they go into a statement. The bad name inside anyOf follows a valid branch, so
    // the check must cover the whole predicate and not just its first part.
    const std::vector<FetchRequest> bad = {
        {"Nothing"},
        {"Item", Predicate::compare("colour", Predicate::Operator::Equal, "red")},
        {"Item", Predicate::anyOf({Predicate::compare("name", Predicate::Operator::Equal, "x"),
                                   Predicate::compare("name\" OR 1=1 --", Predicate::Operator::Equal, "x")})},
        {"Item", std::nullopt, {{"colour", true}}},
    };
    for (const auto& request : bad) {
        auto result = main.fetch(request);
        ASSERT_TRUE(result.error);
        // Invalid, not Sql: the request is refused for its names instead of failing inside SQLite.
        EXPECT_EQ(result.error->code, store::ErrorCode::Invalid) << result.error->message;
        EXPECT_TRUE(result.objects.empty());
    }
}

TEST_F(ObjectStoreTest, FetchesIssuedAfterASaveAlwaysSeeItWhileWritesRun) {
    auto store = open();
    const int saves = 40;
    int delivered = 0;
    int stale = 0;
    for (int i = 0; i < saves; ++i) {
        // The main loop does not run inside this for loop, so saves and fetches pile up while
        // earlier writes are still going on.
        insert(store->mainContext(), "Item", {{"name", std::to_string(i)}});
        store->save([](auto error) { EXPECT_EQ(error, std::nullopt); });
        std::size_t expected = static_cast<std::size_t>(i) + 1;
        store->fetchInBackground(FetchRequest{"Item"}, [&, expected](store::FetchResult result) {
            EXPECT_FALSE(result.error);
            // A fetch may also see later saves, so only too few rows count as stale. With i = 2,
            // three rows must be there, and four or more are fine.
            if (result.objects.size() < expected) ++stale;
            ++delivered;
        });
    }
    ASSERT_TRUE(runUntil([&] { return delivered == saves; }));
    EXPECT_EQ(stale, 0);
    // Destroying the store must leave all 40 rows on disk, which the count below reads from the
    // file.
    store.reset();
    EXPECT_EQ(rowsOnFile("Item"), static_cast<std::size_t>(saves));
}

}  // namespace
