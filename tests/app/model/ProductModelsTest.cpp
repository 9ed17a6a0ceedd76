// Product detail, itinerary, notices and the product-list query with its destinations.
#include <gtest/gtest.h>

#include "ModelTest.h"
#include "foundation/JsonRead.h"
#include "model/ProductCost.h"
#include "model/RVDestinationClass.h"
#include "model/RVFTProduct.h"
#include "model/RVFTProductDetail.h"
#include "model/RVListPgeModel.h"
#include "model/RVNoticeModel.h"
#include "model/RVPreDestination.h"
#include "model/RVProductSimpleTrip.h"
#include "model/UserReviewM.h"

namespace {

using nlohmann::json;
using ravo::test::held;

// The reply's number 3999 is read into text as "3999", while lists and objects such as PicList
// stay the JSON they came as. A key missing from the reply, ProductFeature here, holds nothing.
// The reply's isSpread of true is deliberately present: the model must ignore it and start folded.
TEST(ProductDetailTest, KeepsListsAsTheyComeAndStartsFolded) {
    const auto detail = ravo::RVFTProductDetail::productDetailWithDict(json::parse(R"({
        "CheapPrice": 3999, "CheapTips": ["手机特惠"], "PicList": [{"ImgUrl": "a.jpg"}],
        "TuiJianReason": {"Name": "n"}, "ProductCode": null, "IsPraise": "1", "isSpread": true})"));
    EXPECT_EQ(detail.CheapPrice, "3999");
    EXPECT_EQ(held(detail.CheapTips), json::array({"手机特惠"}));
    EXPECT_EQ(held(detail.PicList), json::parse(R"([{"ImgUrl": "a.jpg"}])"));
    EXPECT_EQ(held(detail.TuiJianReason), json::parse(R"({"Name": "n"})"));
    EXPECT_EQ(held(detail.ProductFeature), std::nullopt);
    // A null product code reaches the screen as "(产品编号<null>)".
    EXPECT_EQ(detail.ProductCode, "<null>");
    EXPECT_EQ(detail.IsPraise, "1");
    EXPECT_FALSE(detail.isSpread);
}

// One reply feeds two readers: TripList becomes the trips, and SimpleTripList becomes a list of
// day lists. The second keeps one slot for each overview entry, in order, even when an entry has
// no usable days.
TEST(ProductDetailTest, ItineraryReplySplitsIntoTripsAndOneDayListPerOverviewEntry) {
    const json content = json::parse(R"({
        "TripList": [{"TripName": "A", "TripDays": 5, "FitDate": "周一", "DayDescriptionList": [{"Day": 1}]},
                     {"TripName": "B"}],
        "SimpleTripList": [{"List": [{"Day": 1, "DayTitle": ["上海", 1, "东京"], "SpotTitle": "浅草寺"},
                                     {"Day": 2}]},
                           {"Name": "no list here"},
                           {"List": null}]})");
    const auto trips = ravo::RVFTProduct::productListWithContent(content);
    ASSERT_EQ(trips.size(), 2u);
    EXPECT_EQ(trips[0].TripName, "A");
    EXPECT_EQ(trips[0].TripDays, "5");
    EXPECT_EQ(held(trips[0].DayDescriptionList), json::parse(R"([{"Day": 1}])"));
    EXPECT_EQ(trips[1].TripName, "B");
    // A trip without FitDate holds no text at all, unlike fields that turn a missing key into
    // "(null)".
    EXPECT_EQ(trips[1].FitDate, std::nullopt);

    const auto days = ravo::RVProductSimpleTrip::dayListsWithContent(content);
    // Three overview entries give three day lists. Dropping the two without days would shift the
    // index that ties a day list to its overview entry.
    ASSERT_EQ(days.size(), 3u);
    ASSERT_EQ(days[0].size(), 2u);
    EXPECT_EQ(days[0][0].Day, "1");
    // DayTitle mixes texts with the number 1, so it is kept as raw JSON instead of being read as a
    // list of texts.
    EXPECT_EQ(held(days[0][0].DayTitle), json::parse(R"(["上海", 1, "东京"])"));
    EXPECT_EQ(days[0][0].SpotTitle, "浅草寺");
    EXPECT_EQ(days[0][1].Day, "2");
    // A missing "List" and a null "List" come to the same thing: an empty day list in its own
    // slot.
    EXPECT_TRUE(days[1].empty());
    EXPECT_TRUE(days[2].empty());

    // An object without TripList gives no trips, and a SimpleTripList that is a number instead of
    // an array gives no day lists. Neither throws.
    EXPECT_TRUE(ravo::RVFTProduct::productListWithContent(json::object()).empty());
    EXPECT_TRUE(
        ravo::RVProductSimpleTrip::dayListsWithContent(json::parse(R"({"SimpleTripList": 3})")).empty());
}

// A key sent as null and a key not sent stay distinguishable in both kinds of field: raw values
// hold JSON null or nothing, formatted texts read "<null>" or "(null)".
TEST(ProductDetailTest, NoticesRulesCostsAndReviewsKeepNullApartFromMissing) {
    const auto notices = ravo::RVNoticeModel::arrNoticeWithArr(
        json::parse(R"([{"Title": null, "Desc": "<p>x</p>"}, {"Title": "签证须知", "Url": "http://v"}])"));
    ASSERT_EQ(notices.size(), 2u);
    // The title was sent as null, so the notice holds a JSON null. The url of the same notice was
    // not sent, so the pointer itself is null and must not be followed.
    EXPECT_EQ(held(notices[0].title), json(nullptr));
    EXPECT_EQ(notices[0].url, nullptr);
    EXPECT_EQ(held(notices[1].url), json("http://v"));
    // A null in place of the whole notice array reads as no notices.
    EXPECT_TRUE(ravo::RVNoticeModel::arrNoticeWithArr(json(nullptr)).empty());

    // listOf takes the field and the function that builds one element. With a null field there is
    // nothing to build, so the result is empty, not a list with one blank cost.
    const json nullList = json::parse(R"({"List": null})");
    EXPECT_TRUE(
        ravo::listOf(ravo::jsonField(nullList, "List"), ravo::ProductCost::productCostWithDict).empty());

    const auto review = ravo::UserReviewM::productUserReviewWithDict(
        json::parse(R"({"Satisfaction": 98, "UserName": null, "CommentImages": [{"Url": "u"}]})"));
    // The three texts show the three inputs side by side: the number 98 becomes "98", a null
    // UserName becomes "<null>", and TalkBackTime, which the reply lacks, becomes "(null)".
    EXPECT_EQ(review.Satisfaction, "98");
    EXPECT_EQ(review.UserName, "<null>");
    EXPECT_EQ(review.TalkBackTime, "(null)");
    EXPECT_EQ(held(review.CommentImages), json::parse(R"([{"Url": "u"}])"));
}

// Both models read a DestinationDTO key but treat it differently. RVPreDestination leaves its list
// empty although the reply carries an entry, so whoever uses a group has to fill it.
// RVDestinationClass builds one object for each entry.
TEST(DestinationTest, GroupsLeaveTheirEntriesToTheClientAndClassesBuildThem) {
    const json group =
        json::parse(R"({"ID": 3, "NavLinkName": "邮轮公司", "DestinationDTO": [{"NavLinkName": "x"}]})");
    EXPECT_TRUE(ravo::RVPreDestination::destinationWithDict(group).DestinationDTO.empty());

    const auto withEntries = ravo::RVDestinationClass::destinationClassWithDic(json::parse(R"({
        "ID": 9, "NavLinkName": "日本",
        "DestinationDTO": [{"MobileSearchKeyWord": "东京", "ID": 1}, {"NavLinkName": "大阪"}]})"));
    // The ID stays the JSON number 9 here. Comparing it with the text "9" would fail.
    EXPECT_EQ(held(withEntries.ID), json(9));
    ASSERT_EQ(withEntries.destinationDTO.size(), 2u);
    EXPECT_EQ(withEntries.destinationDTO[0].MobileSearchKeyWord, "东京");
    EXPECT_EQ(held(withEntries.destinationDTO[0].ID), json(1));
    // An entry without a keyword offers "(null)".
    EXPECT_EQ(withEntries.destinationDTO[1].MobileSearchKeyWord, "(null)");

    // Without the DestinationDTO key the class still builds, with an empty list.
    EXPECT_TRUE(ravo::RVDestinationClass::destinationClassWithDic(json::object()).destinationDTO.empty());
}

// Unset filters are told apart from chosen ones: the optional fields hold nothing, while the two
// range IDs start at 0 and orderBy at 1. Code that tests for a filter has to use the matching kind
// of check.
TEST(ListQueryTest, AFreshQueryHoldsTheDefaults) {
    const ravo::RVListPgeModel query;
    EXPECT_EQ(query.orderBy, 1u);
    EXPECT_EQ(query.priceRangeID, 0u);
    EXPECT_EQ(query.dayRangeID, 0u);
    EXPECT_EQ(query.travelClassID, std::nullopt);
    EXPECT_EQ(query.goDateCondition, std::nullopt);
    EXPECT_EQ(query.arrWithDestinationClass, std::nullopt);
    EXPECT_EQ(query.city, std::nullopt);
    EXPECT_FALSE(query.isSearch);
    EXPECT_FALSE(query.isProductSearch);
    // With nothing to search for the content is a single space, not an empty string.
    EXPECT_EQ(query.searchContent(), " ");
}

// The order is searchKeyword, then searchStr, then destination, with "全部" giving way to
// preDestination, and a single space at the end. An empty string counts as not set, so {"日本",
// "全部", ""} still yields "日本".
TEST(ListQueryTest, SearchContentFallsBackFromKeywordToSearchTextToTheDestination) {
    using Text = std::optional<std::string>;
    const struct {
        Text preDestination, destination, searchStr, searchKeyword;
        const char* content;
    } cases[] = {
        // A whole route from the home screen before the groups arrive: the route's name.
        {"日本", "全部", std::nullopt, std::nullopt, "日本"},
        {"日本", "全部", "", std::nullopt, "日本"},
        {"日本", "全部", "japan", std::nullopt, "japan"},
        {"邮轮公司", "皇家加勒比", std::nullopt, std::nullopt, "皇家加勒比"},
        {"邮轮公司", "皇家加勒比", "rcl", std::nullopt, "rcl"},
        // Typed on the search screen.
        {std::nullopt, "12345", std::nullopt, std::nullopt, "12345"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, " "},
        {std::nullopt, "全部", std::nullopt, std::nullopt, " "},
        {"", "", "", "", " "},
        // A keyword chosen in the filter sheet wins over everything.
        {"日本", "全部", "japan", "北海道", "北海道"},
        {std::nullopt, std::nullopt, std::nullopt, "北海道", "北海道"},
    };
    for (const auto& c : cases) {
        // A new query for each case keeps one row's texts from leaking into the next.
        ravo::RVListPgeModel query;
        query.preDestination = c.preDestination;
        query.destination = c.destination;
        query.searchStr = c.searchStr;
        query.searchKeyword = c.searchKeyword;
        EXPECT_EQ(query.searchContent(), c.content) << c.content;
    }
}

}  // namespace
