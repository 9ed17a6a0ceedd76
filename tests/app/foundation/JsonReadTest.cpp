/*
 * Checks the readers that take fields, lists and names out of JSON of unknown shape. A value of
 * the wrong type must read as missing and never throw, so callers can pass on whatever a reply
 * holds.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "foundation/JsonRead.h"

namespace {

using nlohmann::json;

TEST(JsonReadTest, FieldsOfValuesThatAreNotObjectsReadAsMissing) {
    // The array holds an object that does have an ID: a field is looked up in the value itself,
    // not in its elements.
    for (const json& value : {json(nullptr), json(3), json("ID"), json::array({json::object({{"ID", 1}})})}) {
        EXPECT_EQ(ravo::jsonField(value, "ID"), nullptr) << value;
        EXPECT_EQ(ravo::textField(value, "ID"), std::nullopt) << value;
        EXPECT_EQ(ravo::formattedField(value, "ID"), "(null)") << value;
        EXPECT_EQ(ravo::asIsField(value, "ID"), nullptr) << value;
    }
}

TEST(JsonReadTest, ListsAreBuiltOnlyFromArrays) {
    // An element of the wrong type still reaches the function, so "x" gives -1 and the result
    // keeps one entry per element.
    const auto twice = [](const json& element) { return element.is_number() ? element.get<int>() * 2 : -1; };
    const json numbers = json::parse(R"([1, 2, "x"])");
    EXPECT_EQ(ravo::listOf(&numbers, twice), (std::vector<int>{2, 4, -1}));
    for (const json& value : {json(nullptr), json(3), json("[1]"), json::object({{"0", 1}})}) {
        EXPECT_TRUE(ravo::listOf(&value, twice).empty()) << value;
    }
    EXPECT_TRUE(ravo::listOf(nullptr, twice).empty());
}

TEST(JsonReadTest, OnlyNonEmptyTextsCountAsNames) {
    const json name = "N1", empty = "", number = 5;
    EXPECT_EQ(*ravo::nonEmptyText(&name), "N1");
    EXPECT_EQ(ravo::nonEmptyText(&empty), nullptr);
    EXPECT_EQ(ravo::nonEmptyText(&number), nullptr);
    EXPECT_EQ(ravo::nonEmptyText(nullptr), nullptr);
}

// The copy must own its data, hence equal content at a different address.
TEST(JsonReadTest, KeptValuesAreDeepCopiesEvenWhenNestedVeryDeep) {
    const json reply = json::parse(R"({"a": [1, {"b": [null, "x"]}], "c": {}})");
    const ravo::JsonValue kept = ravo::keepJson(&reply);
    EXPECT_EQ(*kept, reply);
    EXPECT_NE(kept.get(), &reply);

    // At 100000 levels, a copy that called itself once per level could exhaust the stack. The test
    // walks down in a loop for the same reason: comparing both values whole would recurse through
    // every level.
    constexpr int kDepth = 100000;
    const json deep = json::parse(std::string(kDepth, '[') + "{\"k\": 1}" + std::string(kDepth, ']'));
    const ravo::JsonValue deepCopy = ravo::keepJson(&deep);
    const json* inner = deepCopy.get();
    for (int level = 0; level < kDepth; ++level) inner = &inner->at(0);
    EXPECT_EQ(*inner, json::parse(R"({"k": 1})"));
}

}  // namespace
