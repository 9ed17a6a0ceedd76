#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/Database.h"
#include "store/ObjectStore.h"
#include "support/PlatformTest.h"

namespace ravo::test {

// A store in the test's temporary folder, with helpers that wait on the main loop.
class StoreTest : public PlatformTest {
protected:
    // Three entities; "Item" carries the fetch cases.
    static store::Model testModel(const std::string& name = "TestDB");
    static store::Model model(const std::string& name, std::vector<store::Entity> entities);

    std::filesystem::path storePath() const { return tempDir() / "Test.sqlite"; }

    // Opens the store at storePath(), failing the test when it cannot.
    std::unique_ptr<store::ObjectStore> open(const store::Model& model = testModel());

    // Saves through main and writer, and returns the writer's error once delivered on main.
    std::optional<store::Error> saveAndWait(store::ObjectStore& store);
    store::FetchResult fetchInBackgroundAndWait(store::ObjectStore& store, store::FetchRequest request);

    // Rows of a query run on the file with a connection of its own, one text per column.
    std::vector<std::vector<std::optional<std::string>>> fileRows(const std::string& sql);
    void execOnFile(const std::string& sql);
};

// Holds a context's serial queue until released, so a test can look at the state in between.
class QueueGate {
public:
    explicit QueueGate(store::Context& context);
    ~QueueGate() { release(); }
    void release();

private:
    std::promise<void> open_;
    bool released_ = false;
};

std::vector<std::string> values(const std::vector<std::shared_ptr<store::Object>>& objects,
                                const std::string& attribute);

}  // namespace ravo::test
