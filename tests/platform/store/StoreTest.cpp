/*
 * Gives the store tests their shared tools: opening a store on a small model, turning asynchronous
 * saves and fetches into calls that wait, and reading or changing the file behind the store's
 * back. Waiting is done by running the main loop, because that is where the callbacks are
 * delivered.
 */
#include "StoreTest.h"

namespace ravo::test {

store::Model StoreTest::model(const std::string& name, std::vector<store::Entity> entities) {
    auto made = store::Model::make(name, std::move(entities));
    EXPECT_TRUE(made) << made.error().message;
    return *made;
}

store::Model StoreTest::testModel(const std::string& name) {
    return model(name, {{"Item", {"name", "city", "rank"}},
                        {"Account", {"loginName", "password", "isAutoLogin"}},
                        {"Banner", {"url", "startTime", "endTime"}}});
}

// A failed open is recorded as a test failure and gives a null pointer.
std::unique_ptr<store::ObjectStore> StoreTest::open(const store::Model& model) {
    auto opened = store::ObjectStore::open(model, storePath());
    EXPECT_TRUE(opened) << opened.error().message;
    return opened ? std::move(*opened) : nullptr;
}

// An empty result means that the save succeeded.
std::optional<store::Error> StoreTest::saveAndWait(store::ObjectStore& store) {
    bool done = false;
    std::optional<store::Error> result;
    store.save([&](std::optional<store::Error> error) {
        result = std::move(error);
        done = true;
    });
    EXPECT_TRUE(runUntil([&] { return done; }));
    return result;
}

store::FetchResult StoreTest::fetchInBackgroundAndWait(store::ObjectStore& store,
                                                       store::FetchRequest request) {
    // The optional tells "not delivered yet" from a delivered result without objects.
    std::optional<store::FetchResult> result;
    store.fetchInBackground(std::move(request), [&](store::FetchResult found) { result = std::move(found); });
    EXPECT_TRUE(runUntil([&] { return result.has_value(); }));
    return result ? std::move(*result) : store::FetchResult{};
}

// Opens its own read-only connection, so it sees committed rows only and cannot alter the file.
// NULL columns come back absent, not as empty text.
std::vector<std::vector<std::optional<std::string>>> StoreTest::fileRows(const std::string& sql) {
    std::vector<std::vector<std::optional<std::string>>> rows;
    auto db = store::Database::open(storePath(), store::OpenMode::ReadOnly);
    EXPECT_TRUE(db) << db.error().message;
    if (!db) return rows;
    auto statement = db->prepare(sql);
    EXPECT_TRUE(statement) << statement.error().message;
    if (!statement) return rows;
    while (statement->step() == store::Statement::Step::Row) {
        std::vector<std::optional<std::string>> row;
        for (int i = 0; i < statement->columnCount(); ++i) row.push_back(statement->columnText(i));
        rows.push_back(std::move(row));
    }
    return rows;
}

void StoreTest::execOnFile(const std::string& sql) {
    auto db = store::Database::open(storePath());
    ASSERT_TRUE(db) << db.error().message;
    auto error = db->exec(sql);
    EXPECT_FALSE(error) << error->message;
}

// Queues a job that blocks until release(), holding up the work queued behind it. A shared_future
// is used because it can be copied, which keeps the lambda copyable; a plain future can only be
// moved.
QueueGate::QueueGate(store::Context& context) {
    context.perform([opened = open_.get_future().share()] { opened.wait(); });
}

void QueueGate::release() {
    // Setting a promise twice throws, so a repeated call has to stop here.
    if (released_) return;
    released_ = true;
    open_.set_value();
}

std::vector<std::string> values(const std::vector<std::shared_ptr<store::Object>>& objects,
                                const std::string& attribute) {
    std::vector<std::string> result;
    // The marker keeps an absent value distinct from empty text in the compared lists.
    for (const auto& object : objects) result.push_back(object->value(attribute).value_or("<absent>"));
    return result;
}

}  // namespace ravo::test
