// The catalog as loaded from the fixture files: every product as the file has it, and the
// files' faults.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "devserver/state/Catalog.h"

namespace ravo::test {
namespace {

namespace fs = std::filesystem;

// A missing or malformed file makes parse throw, which fails the calling test instead of handing
// it a null value.
nlohmann::json fileJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

TEST(CatalogLoad, EveryProductReadsAsTheFileHasIt) {
    devserver::Catalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.load(RAVO_TEST_FIXTURES, error)) << error;
    const auto file = fileJson(fs::path(RAVO_TEST_FIXTURES) / "products.json");
    EXPECT_EQ(catalog.common(), file.at("common"));
    // The loop below walks the file's entries, so it cannot notice a product the catalog has in
    // excess; the equal counts rule that out.
    ASSERT_EQ(catalog.products().size(), file.at("products").size());
    for (const auto& entry : file.at("products")) {
        const auto* product = catalog.product(entry.at("id"));
        ASSERT_NE(product, nullptr) << entry.at("id");
        // A product without a "name" in the file has to load with an empty name, not fail.
        EXPECT_EQ(product->name, entry.value("name", ""));
        EXPECT_EQ(product->raw.json(), entry) << product->id;
    }
    EXPECT_EQ(catalog.destinations(), fileJson(fs::path(RAVO_TEST_FIXTURES) / "destinations.json"));
}

// The copy is taken before the first read, then four threads read the original at once. Equal
// addresses from json() show that copy and original share one parsed value.
TEST(CatalogLoad, CopiesAndThreadsReadOneValue) {
    const devserver::DeferredJson deferred(R"({"trips":[{"day":1}],"name":"x"})");
    const devserver::DeferredJson copy = deferred;
    std::vector<std::thread> readers;
    // Each thread writes its own element, so the vector needs no lock; the joins come before the
    // comparison.
    std::vector<int> days(4, 0);
    for (std::size_t i = 0; i < days.size(); ++i)
        readers.emplace_back([&, i] { days[i] = deferred.at("trips").front().value("day", 0); });
    for (auto& reader : readers) reader.join();
    EXPECT_EQ(days, std::vector<int>(4, 1));
    EXPECT_EQ(&copy.json(), &deferred.json());
    EXPECT_EQ(copy.value("name", ""), "x");
    EXPECT_TRUE(devserver::DeferredJson().json().is_null());
}

// The first text breaks off after a comma and is not JSON at all. The others parse but lack a
// product's "id", the "products" list or the "common" object.
TEST(CatalogLoad, FaultyProductFilesStopTheLoad) {
    const struct {
        const char* products;
        const char* reason;
    } cases[] = {
        {R"({"common":{},"products":[{"id":"1"},)", "not JSON"},
        {R"({"common":{},"products":[{"name":"no id"}]})", "products.json: "},
        {R"({"common":{}})", "products.json: "},
        {R"({"products":[]})", "products.json: "},
    };
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("catalog-load-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // A valid destinations file leaves products.json as the cause of the failure.
    std::ofstream(folder / "destinations.json") << "{}";
    for (const auto& c : cases) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // load() reads it.
        std::ofstream(folder / "products.json", std::ios::trunc) << c.products;
        devserver::Catalog catalog;
        std::string error;
        EXPECT_FALSE(catalog.load(folder, error)) << c.products;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.products << ": " << error;
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace ravo::test
