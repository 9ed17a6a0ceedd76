// The home service: its product requests (new generation, arguments unchanged, nothing added),
// the search screen's suggestion filter and the travel-class lookups.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "api/RVHomeService.h"

namespace ravo {
namespace {

using List = std::vector<std::string>;

struct FilterCase {
    std::string text;
    List history;
    List expected;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << "\"" << c.text << "\""; }

class SuggestionFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(SuggestionFilter, MatchesByTextOrPinyin) {
    const FilterCase& c = GetParam();
    EXPECT_EQ(RVHomeService::searchDataList(c.text, c.history), c.expected) << "text " << c.text;
}

const List kCities{"北京", "上海", "三亚"};

INSTANTIATE_TEST_SUITE_P(
    Table, SuggestionFilter,
    ::testing::Values(
        // Full pinyin, case ignored, history order kept.
        FilterCase{"sh", kCities, {"上海"}}, FilterCase{"SH", kCities, {"上海"}},
        FilterCase{"s", kCities, {"上海", "三亚"}},
        // Found through the initials only.
        FilterCase{"sy", kCities, {"三亚"}},
        // A Chinese text matches by plain containment, never through pinyin.
        FilterCase{"上", kCities, {"上海"}}, FilterCase{"海", {"上海", "海南", "hai"}, {"上海", "海南"}},
        FilterCase{"", kCities, {}}, FilterCase{"sh", {}, {}},
        // A mixed entry is tested only through its pinyin forms, and appended once.
        FilterCase{"abc", {"上海ABC"}, {"上海ABC"}}, FilterCase{"sh", {"上海ABC"}, {"上海ABC"}},
        // Initials stop at the digit, so they are empty.
        FilterCase{"hx", {"2号线"}, {}},
        // Latin entries by case-insensitive containment; duplicates stay.
        FilterCase{"nan", {"Nanjing", "Nanjing", "海南"}, {"Nanjing", "Nanjing", "海南"}},
        // U+4E00 itself is not Chinese: "一" matches "一" directly but not "一号" (a Chinese
        // entry, tested through its pinyin).
        FilterCase{"一", {"一", "一号"}, {"一"}}));

TEST(HomeServiceLocal, IsContentDatasComparesExactly) {
    EXPECT_FALSE(RVHomeService::isContentDatas("Shanghai", {"shanghai"}));
    EXPECT_TRUE(RVHomeService::isContentDatas("上海", {"北京", "上海"}));
    EXPECT_FALSE(RVHomeService::isContentDatas("上海", {}));
}

TEST(HomeServiceLocal, TravelClassLookups) {
    struct Row {
        const char* name;
        std::uint64_t imageIndex;
        std::uint64_t classType;
    };
    for (const Row& row : {Row{"周边游", 1, 3}, Row{"出境游", 3, 1}, Row{"国内游", 2, 2}, Row{"定制游", 7, 7},
                           Row{"邮轮游", 4, 4}, Row{"当地游", 5, 5}, Row{"签证", 8, 8}, Row{"特卖会", 6, 6},
                           Row{"邮轮", 0, 0}, Row{"", 0, 0}}) {
        EXPECT_EQ(RVHomeService::getImageIndex(row.name), row.imageIndex) << row.name;
        EXPECT_EQ(RVHomeService::getclassType(row.name), row.classType) << row.name;
    }
}

TEST(HomeServiceLocal, NewServiceHoldsADefaultQueryAndNoDestinations) {
    RVHomeService service;
    EXPECT_EQ(service.listPageModel.orderBy, 1u);
    EXPECT_FALSE(service.listPageModel.travelClassID);
    EXPECT_FALSE(service.listPageCityList);
}

}  // namespace
}  // namespace ravo
