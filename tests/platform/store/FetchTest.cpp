/*
 * Checks what fetches return, both directly from the main context and in the background. FetchTest
 * runs with the same five rows in three placements: saved, unsaved, or saved with stale values
 * that the main context has since changed. seed() builds the placement and cases() lists requests
 * with the names they must give, in order. The expected names do not depend on the placement, so
 * unsaved changes have to count exactly as saved rows do. The background tests add that results
 * arrive once, on the main thread, as the main context's own objects.
 */
#include "StoreTest.h"
#include "sys/RunLoop.h"

namespace {

using ravo::test::StoreTest;
using ravo::test::values;
using store::FetchRequest;
using store::Predicate;
using Op = store::Predicate::Operator;
using Names = std::vector<std::string>;

// Only city can be absent, and the rows hold both an absent and an empty city to keep the two
// apart. rank is text, so "10" comes before "2".
struct Item {
    std::string name;
    std::optional<std::string> city;
    std::string rank;
};

// Insertion order matters: objects equal on every sort key keep it.
const std::vector<Item> kItems = {
    {"apple", "Shanghai", "2"},
    {"Banana", "shanghai", "10"},
    {"cherry", std::nullopt, "1"},
    {"50%off", "上海", "3"},
    {"a_b", "", "2"},
};

// With Equal, an absent value asks for the rows where the attribute itself is absent.
Predicate is(const std::string& key, Op op, std::optional<std::string> value) {
    return Predicate::compare(key, op, std::move(value));
}

// expected is compared in order, even for requests without a sort key; what labels the case in a
// failure message.
struct Case {
    const char* what;
    FetchRequest request;
    Names expected;
};

std::vector<Case> cases() {
    auto where = [](Predicate predicate) { return FetchRequest{"Item", std::move(predicate)}; };
    // The flag in each sort key is true for ascending. Offset and limit default to 0, which means
    // neither applies.
    auto sorted = [](std::vector<store::SortKey> keys, int offset = 0, int limit = 0) {
        return FetchRequest{"Item", std::nullopt, std::move(keys), offset, limit};
    };
    const Names all = {"apple", "Banana", "cherry", "50%off", "a_b"};
    // Text compares by bytes, so names ascend as "50%off", "Banana", "a_b", "apple", "cherry";
    // offset 1 and limit 2 leave "Banana" and "a_b". With rank ascending and name descending,
    // ranks run "1", "10", "2", "2", "3", and the two rows of rank "2" come out as "apple", then
    // "a_b". Not-equal differs from plain SQL, where comparing NULL with <> is not true and
    // "cherry" would be lost.
    return {
        {"no predicate: insertion order", FetchRequest{"Item"}, all},
        {"equal is case-sensitive", where(is("city", Op::Equal, "Shanghai")), {"apple"}},
        {"equal to absent", where(is("city", Op::Equal, std::nullopt)), {"cherry"}},
        {"empty text is not absent", where(is("city", Op::Equal, "")), {"a_b"}},
        {"not-equal includes absent",
         where(is("city", Op::NotEqual, "Shanghai")),
         {"Banana", "cherry", "50%off", "a_b"}},
        {"less compares text", where(is("rank", Op::Less, "2")), {"Banana", "cherry"}},
        {"greater-or-equal", where(is("rank", Op::GreaterOrEqual, "3")), {"50%off"}},
        {"less-or-equal", where(is("rank", Op::LessOrEqual, "10")), {"Banana", "cherry"}},
        {"greater never matches absent", where(is("city", Op::Greater, "")), {"apple", "Banana", "50%off"}},
        {"like folds ASCII case", where(is("city", Op::Like, "SHANG%")), {"apple", "Banana"}},
        {"like _ is one character", where(is("city", Op::Like, "上_")), {"50%off"}},
        {"like _ in a name", where(is("name", Op::Like, "_pple")), {"apple"}},
        {"begins-with is case-sensitive", where(is("name", Op::BeginsWith, "a")), {"apple", "a_b"}},
        {"contains", where(is("name", Op::Contains, "an")), {"Banana"}},
        {"contains a literal %", where(is("name", Op::Contains, "%")), {"50%off"}},
        {"all of",
         where(Predicate::allOf({is("city", Op::Like, "shanghai"), is("rank", Op::Equal, "10")})),
         {"Banana"}},
        {"any of",
         where(Predicate::anyOf({is("name", Op::Equal, "cherry"), is("city", Op::Equal, "")})),
         {"cherry", "a_b"}},
        {"nested",
         where(Predicate::allOf({Predicate::anyOf({is("rank", Op::Equal, "2"), is("rank", Op::Equal, "1")}),
                                 is("name", Op::NotEqual, "a_b")})),
         {"apple", "cherry"}},
        {"all of none holds", where(Predicate::allOf({})), all},
        {"any of none fails", where(Predicate::anyOf({})), {}},
        {"two keys",
         sorted({{"rank", true}, {"name", false}}),
         {"cherry", "Banana", "apple", "a_b", "50%off"}},
        {"absent sorts first", sorted({{"city", true}}), {"cherry", "a_b", "apple", "Banana", "50%off"}},
        {"descending", sorted({{"city", false}}), {"50%off", "Banana", "apple", "a_b", "cherry"}},
        {"offset and limit", sorted({{"name", true}}, 1, 2), {"Banana", "a_b"}},
        {"zero offset and limit are ignored",
         sorted({{"name", true}}, 0, 0),
         {"50%off", "Banana", "a_b", "apple", "cherry"}},
        {"negative offset and limit are ignored",
         sorted({{"name", true}}, -1, -5),
         {"50%off", "Banana", "a_b", "apple", "cherry"}},
        {"limit alone", sorted({{"name", false}}, 0, 1), {"cherry"}},
        {"offset past the end", sorted({{"name", true}}, 10, 0), {}},
    };
}

// Where the rows live when the fetch runs: on disk, only in the main context, or on disk with
// stale values and an extra row that the main context has changed and deleted but not saved.
enum class Where { Saved, Unsaved, Overlaid };

class FetchTest : public StoreTest, public ::testing::WithParamInterface<Where> {
protected:
    // Leaves the same five visible rows in each placement, plus a deleted sixth that no fetch may
    // return.
    void seed(store::ObjectStore& store) {
        auto& main = store.mainContext();
        const bool overlaid = GetParam() == Where::Overlaid;
        std::vector<std::shared_ptr<store::Object>> objects;
        for (const auto& item : kItems) {
            auto object = main.insert("Item");
            // The stale values differ from the real ones in every attribute, so a fetch that
            // filters or sorts by what is on disk gives a visibly wrong answer.
            object->setValue("name", overlaid ? "stale" : item.name);
            object->setValue("city", overlaid ? std::optional<std::string>("Sanya") : item.city);
            object->setValue("rank", overlaid ? "0" : item.rank);
            objects.push_back(object);
        }
        // When overlaid, this row stays on disk while the main context has deleted it. When
        // unsaved, it is inserted and deleted without ever being written.
        auto ghost = main.insert("Item");
        ghost->setValue("name", "ghost");
        // For the overlaid rows this save writes the stale values; the real ones are set below and
        // stay unsaved.
        if (GetParam() != Where::Unsaved) {
            ASSERT_EQ(saveAndWait(store), std::nullopt);
        }
        if (overlaid) {
            for (std::size_t i = 0; i < kItems.size(); ++i) {
                objects[i]->setValue("name", kItems[i].name);
                objects[i]->setValue("city", kItems[i].city);
                objects[i]->setValue("rank", kItems[i].rank);
            }
        }
        ASSERT_TRUE(main.deleteObject(ghost));
        if (GetParam() == Where::Saved) {
            ASSERT_EQ(saveAndWait(store), std::nullopt);
        }
        // Confirms the placement: only the saved one may end without pending changes.
        ASSERT_EQ(main.hasChanges(), GetParam() != Where::Saved);
    }
};

TEST_P(FetchTest, PredicateSortOffsetAndLimit) {
    auto store = open();
    seed(*store);
    for (const auto& c : cases()) {
        auto result = store->mainContext().fetch(c.request);
        ASSERT_FALSE(result.error) << c.what << ": " << result.error->message;
        EXPECT_EQ(values(result.objects, "name"), c.expected) << c.what;
    }
}

TEST_P(FetchTest, InBackgroundDeliversMainContextObjectsInFetchOrderOnMain) {
    auto store = open();
    seed(*store);
    // Keeps the main context's own objects, so that the delivered ones can be compared by pointer
    // below.
    auto inMain = store->mainContext().fetch(FetchRequest{"Item"}).objects;

    int calls = 0;
    bool onMain = false;
    store::FetchResult delivered;
    store->fetchInBackground(FetchRequest{"Item", std::nullopt, {{"name", false}}},
                             [&](store::FetchResult result) {
                                 ++calls;
                                 onMain = sys::RunLoop::main().isMainThread();
                                 delivered = std::move(result);
                             });
    EXPECT_EQ(calls, 0);  // never inside the caller
    ASSERT_TRUE(runUntil([&] { return calls > 0; }));
    // Gives a second delivery the chance to arrive; without this, the count of one would prove
    // little.
    runUntilIdle();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onMain);
    ASSERT_FALSE(delivered.error);
    EXPECT_EQ(values(delivered.objects, "name"), (Names{"cherry", "apple", "a_b", "Banana", "50%off"}));
    for (const auto& object : delivered.objects) {
        // Compares shared pointers, not values: a copy with equal attributes would fail.
        EXPECT_NE(std::find(inMain.begin(), inMain.end(), object), inMain.end())
            << "not the main context's object";
    }
}

// The returned text becomes the last part of each test's name, such as
// Rows/FetchTest.PredicateSortOffsetAndLimit/Saved. GoogleTest requires these suffixes to be
// unique and not empty.
INSTANTIATE_TEST_SUITE_P(Rows, FetchTest, ::testing::Values(Where::Saved, Where::Unsaved, Where::Overlaid),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Where::Saved:
                                     return "Saved";
                                 case Where::Unsaved:
                                     return "Unsaved";
                                 case Where::Overlaid:
                                     return "Overlaid";
                             }
                             return "";
                         });

// Kept apart from FetchTest so that these tests run once, not once per placement.
class BackgroundFetchTest : public StoreTest {};

TEST_F(BackgroundFetchTest, NoMatchAndErrorsAreDeliveredOnceOnMain) {
    auto store = open();
    // Two fetches run on queues of their own, so either may be delivered first.
    std::vector<int> calls(2, 0);
    std::vector<store::FetchResult> results(2);
    auto recordAs = [&](int slot) {
        // slot is captured by value because it is a parameter of recordAs, which has returned long
        // before the callback runs. The vectors live in the test body and can be captured by
        // reference.
        return [&, slot](store::FetchResult result) {
            ++calls[slot];
            EXPECT_TRUE(sys::RunLoop::main().isMainThread());
            results[slot] = std::move(result);
        };
    };
    store->fetchInBackground(FetchRequest{"Item", is("name", Op::Equal, "nobody")}, recordAs(0));
    // This form takes a function that does the fetching itself; the error it returns must reach
    // the callback unchanged.
    store->fetchInBackground(
        [](store::Context&) {
            return store::FetchResult{{}, store::Error{store::ErrorCode::Sql, "boom"}};
        },
        recordAs(1));
    ASSERT_TRUE(runUntil([&] { return calls[0] && calls[1]; }));
    runUntilIdle();
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
    EXPECT_FALSE(results[0].error);
    EXPECT_TRUE(results[0].objects.empty());
    ASSERT_TRUE(results[1].error);
    EXPECT_EQ(results[1].error->message, "boom");
    EXPECT_TRUE(results[1].objects.empty());
}

TEST_F(BackgroundFetchTest, ObjectDeletedBeforeDeliveryIsLeftOut) {
    auto store = open();
    auto& main = store->mainContext();
    for (const char* name : {"stays", "held", "released"}) main.insert("Item")->setValue("name", name);
    ASSERT_EQ(saveAndWait(*store), std::nullopt);

    // The fetch runs first; its delivery waits on the main loop while two objects are deleted.
    std::promise<void> fetched;
    bool done = false;
    store::FetchResult delivered;
    store->fetchInBackground(
        [&](store::Context& context) {
            auto result = context.fetch(FetchRequest{"Item"});
            // Signals only after the fetch, so all three rows have been found before the test
            // deletes two of them.
            fetched.set_value();
            return result;
        },
        [&](store::FetchResult result) {
            delivered = std::move(result);
            done = true;
        });
    // Blocks the main thread without running its loop, so the result cannot be delivered before
    // the deletions below.
    fetched.get_future().wait();
    auto held = main.fetch(FetchRequest{"Item", is("name", Op::Equal, "held")}).objects.at(0);
    auto released = main.fetch(FetchRequest{"Item", is("name", Op::Equal, "released")}).objects.at(0);
    main.deleteObject(held);
    main.deleteObject(released);
    // Drops the test's last reference to this object, while held stays referenced. The delivery
    // must leave out a deleted object in both situations.
    released.reset();
    store->save([](auto) {});
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(values(delivered.objects, "name"), Names{"stays"});
}

}  // namespace
