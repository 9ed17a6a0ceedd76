// Orders, travellers, account records, the city record and the models no reply fills.
#include <gtest/gtest.h>

#include "ModelTest.h"
#include "model/RVActivity.h"
#include "model/RVChannelSecondProductModel.h"
#include "model/RVCity.h"
#include "model/RVDiYongQuan.h"
#include "model/RVEntityRecordModel.h"
#include "model/RVMyMessage.h"
#include "model/RVNavLinkModel.h"
#include "model/RVOrderDetail.h"
#include "model/RVOrderList.h"
#include "model/RVProduct.h"
#include "model/RVRavocoinYearModel.h"
#include "model/RVSSOrder.h"
#include "model/RVScoreYearModel.h"
#include "model/RVTemaiProductDetail5_3.h"
#include "model/RVTouristList5_3.h"
#include "model/RVUsableRavoCoin.h"

namespace {

using nlohmann::json;
using ravo::test::held;

// One row shows three ways of reading a key. Formatted fields turn the number 20150601 into text
// and a missing key into "(null)", optional fields stay unset when the key is missing, and as-is
// fields keep the JSON value untouched.
TEST(OrderTest, RowsMixTextFormattedAndUnconvertedValues) {
    const auto row = ravo::RVOrderList::orderListWithDict(json::parse(R"({
        "OrderCode": 20150601, "RavoTravelClassID": 41, "CreateDate": "2015-06-01", "SmallImageUrls": ["s.jpg"]})"));
    EXPECT_EQ(row.OrderCode, "20150601");
    EXPECT_EQ(row.RavoTravelClassID, "41");
    EXPECT_EQ(row.OrderTotal, "(null)");
    EXPECT_EQ(row.OrderID, std::nullopt);
    EXPECT_EQ(held(row.CreateDate), json("2015-06-01"));
    EXPECT_EQ(held(row.SmallImageUrls), json::array({"s.jpg"}));
}

// The parent order formats its values as text while its sub-orders keep them as they came, so the
// same OrderID 5 is "5" above and the number 5 below.
TEST(OrderTest, SubOrdersKeepReplyOrderAndTheirJsonTypes) {
    const auto detail = ravo::RVOrderDetail::orderDetailWithDict(json::parse(R"({
        "OrderID": 5, "CanCancel": null, "CanComment": "Y", "PrepayMent": 1999.5,
        "OrderSonList": [{"OrderID": 5, "OrderSonID": 51, "OrderSonCode": "S1", "OrderSonAmt": 1000,
                          "OrderStatusFlg": "0"},
                         {"OrderID": 5, "OrderSonID": 52, "OrderStatusFlg": "1"}]})"));
    EXPECT_EQ(detail.OrderID, "5");
    // Not "Y", so no cancel button.
    EXPECT_EQ(detail.CanCancel, "<null>");
    EXPECT_EQ(detail.CanComment, "Y");
    EXPECT_EQ(detail.PrepayMent, "1999.5");
    // Stops the test here if the count is wrong, since the lines below index both elements.
    ASSERT_EQ(detail.OrderSonList.size(), 2u);
    EXPECT_EQ(held(detail.OrderSonList[0].OrderID), json(5));
    EXPECT_EQ(held(detail.OrderSonList[0].OrderSonID), json(51));
    EXPECT_EQ(held(detail.OrderSonList[0].OrderSonCode), json("S1"));
    EXPECT_EQ(held(detail.OrderSonList[0].OrderSonAmt), json(1000));
    EXPECT_EQ(held(detail.OrderSonList[0].OrderStatusFlg), json("0"));
    EXPECT_EQ(held(detail.OrderSonList[1].OrderSonID), json(52));
    // A missing key leaves an as-is field as a null pointer. A key holding JSON null would give a
    // pointer to a null value instead.
    EXPECT_EQ(detail.OrderSonList[1].OrderSonCode, nullptr);

    // A reply without the key and a default-constructed order both have an empty list, so callers
    // can loop over it without a check.
    EXPECT_TRUE(ravo::RVOrderDetail::orderDetailWithDict(json::object()).OrderSonList.empty());
    EXPECT_TRUE(ravo::RVOrderDetail().OrderSonList.empty());
}

TEST(OrderTest, SpecialSaleLimitsAreTexts) {
    const auto limits = ravo::RVSSOrder::orderWithDict(
        json::parse(R"({"CutNum": 3, "PersonNum": "2", "TravelTypeName": "出境游"})"));
    EXPECT_EQ(limits.CutNum, "3");
    EXPECT_EQ(limits.PersonNum, "2");
    EXPECT_EQ(limits.TravelTypeName, "出境游");
}

// The first traveller arrives with "isSelected": true and must still come out unticked, because
// selection is not read from the reply. Ids and flags become text whether they were sent as
// numbers or strings.
TEST(TravellerTest, OnlyTheListingRequestHandsBackTravellersAllUnticked) {
    const json content = json::parse(R"([
        {"Id": 7, "UserName": "张三", "IsChina": "1", "PersonType": "0", "isSelected": true},
        {"Id": "8", "UserName": "Li", "IsChina": 0, "UserSex": null}])");
    const auto travellers = ravo::RVTouristList5_3::tourListWithContent(content, 0);
    ASSERT_EQ(travellers.size(), 2u);
    EXPECT_EQ(travellers[0].Id, "7");
    EXPECT_EQ(travellers[0].UserName, "张三");
    EXPECT_EQ(travellers[0].IsChina, "1");
    EXPECT_EQ(travellers[1].IsChina, "0");
    EXPECT_EQ(travellers[1].UserSex, "<null>");
    EXPECT_EQ(travellers[1].UserPaper, std::nullopt);
    for (const auto& traveller : travellers) EXPECT_FALSE(traveller.isSelected);

    // The content is the same valid array as before, so the empty result comes from the request
    // type alone.
    for (std::uint64_t type : {1, 2, 3}) {
        EXPECT_TRUE(ravo::RVTouristList5_3::tourListWithContent(content, type).empty()) << type;
    }
    // Even for type 0 the content has to be an array; a single traveller object gives an empty
    // list.
    EXPECT_TRUE(ravo::RVTouristList5_3::tourListWithContent(json::parse(R"({"Id": 7})"), 0).empty());
}

// Years hold months and months hold entries, each level read from its own list key. A missing
// list, as in month 3, and a null one, as in 2015, both become empty lists, and the parent is
// kept.
TEST(AccountTest, CoinLogIsATreeInReplyOrder) {
    const auto years = ravo::RVRavocoinYearModel::getModelListWithArr(json::parse(R"([
        {"Year": 2014, "ListUserLogMonth": [
            {"Month": 12, "ListUserLogInfo": [{"UserCount": 50, "Method": "下单"}, {"UserCount": -20}]},
            {"Month": 3}]},
        {"Year": "2015", "ListUserLogMonth": null}])"));
    ASSERT_EQ(years.size(), 2u);
    // The year keeps its JSON type, a number here and the text "2015" in the next element, so code
    // using it has to accept both.
    EXPECT_EQ(held(years[0].year), json(2014));
    ASSERT_EQ(years[0].listRavoCoinMonthModel.size(), 2u);
    // This refers into `years`, which must stay alive and unchanged while it is used.
    const auto& december = years[0].listRavoCoinMonthModel[0];
    EXPECT_EQ(held(december.month), json(12));
    ASSERT_EQ(december.listRavoCoinModel.size(), 2u);
    EXPECT_EQ(held(december.listRavoCoinModel[0].userCount), json(50));
    EXPECT_EQ(held(december.listRavoCoinModel[0].method), json("下单"));
    EXPECT_EQ(held(december.listRavoCoinModel[1].userCount), json(-20));
    EXPECT_EQ(december.listRavoCoinModel[1].method, nullptr);
    EXPECT_TRUE(years[0].listRavoCoinMonthModel[1].listRavoCoinModel.empty());
    EXPECT_EQ(held(years[1].year), json("2015"));
    EXPECT_TRUE(years[1].listRavoCoinMonthModel.empty());

    const auto batches =
        ravo::RVUsableRavoCoin::getModelListWithArr(json::parse(R"([{"RavoCode": 10}, {}])"));
    // The empty object still counts as a batch; elements are not dropped for lacking keys.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(held(batches[0].ravoCode), json(10));
    EXPECT_TRUE(ravo::RVUsableRavoCoin::getModelListWithArr(json(nullptr)).empty());
}

// The extra "ListUserLogMonth" with month 99 is a decoy. A score model that read the coin log's
// key would return 99 instead of month 1.
TEST(AccountTest, ScoreLogHasTheShapeOfTheCoinLogWithItsOwnKeys) {
    const auto years = ravo::RVScoreYearModel::getModelListWithArr(json::parse(R"([
        {"Year": 2015, "ListScoreMonth": [{"Month": 1, "ListScoreInfo": [{"UserCount": 5, "Method": "点评"}]}],
         "ListUserLogMonth": [{"Month": 99}]},
        {"Year": 2013}])"));
    ASSERT_EQ(years.size(), 2u);
    ASSERT_EQ(years[0].listScoreMonthModel.size(), 1u);
    EXPECT_EQ(held(years[0].listScoreMonthModel[0].month), json(1));
    ASSERT_EQ(years[0].listScoreMonthModel[0].listScoreModel.size(), 1u);
    EXPECT_EQ(held(years[0].listScoreMonthModel[0].listScoreModel[0].method), json("点评"));
    EXPECT_EQ(held(years[1].year), json(2013));
    EXPECT_TRUE(years[1].listScoreMonthModel.empty());
}

// opMoney is formatted, so 0 gives "0" and a missing key gives "(null)", while opType keeps its
// JSON number.
TEST(AccountTest, CardMovementsMessagesAndVouchers) {
    const auto movements =
        ravo::RVEntityRecordModel::getModelListWithArr(json::parse(R"([{"OpMoney": 0}, {"OpType": 1}])"));
    ASSERT_EQ(movements.size(), 2u);
    EXPECT_EQ(movements[0].opMoney, "0");
    EXPECT_EQ(movements[1].opMoney, "(null)");
    EXPECT_EQ(held(movements[1].opType), json(1));

    const auto message = ravo::RVMyMessage::myMessageWithDict(
        json::parse(R"({"JumpType": 3, "NoticeBoardContent": "/AppDetail/123", "ReadFlag": null})"));
    EXPECT_EQ(held(message.JumpType), json(3));
    EXPECT_EQ(held(message.NoticeBoardContent), json("/AppDetail/123"));
    // A flag sent as null is held as a JSON null. WinningTime below was not sent at all and is a
    // null pointer, so the two cases stay distinct.
    EXPECT_EQ(held(message.ReadFlag), json(nullptr));
    EXPECT_EQ(message.WinningTime, nullptr);

    const auto voucher = ravo::RVDiYongQuan::dyqWithDict(json::parse(R"({"Price": 50, "QuanCode": "Q1"})"));
    EXPECT_EQ(held(voucher.Price), json(50));
    EXPECT_EQ(held(voucher.QuanCode), json("Q1"));
}

// Leading digits count and the rest is ignored, so "12abc" gives 12. Text without leading digits,
// null, an array and a missing key all give 0, which makes 0 indistinguishable from an unreadable
// id.
TEST(CityTest, IdReadsAsAnIntegerAndTheRecordIsAlwaysCurrent) {
    const struct {
        std::optional<json> id;
        std::uint64_t value;
    } cases[] = {
        {json("12"), 12},   {json(12), 12},        {json("12abc"), 12}, {json("abc"), 0},
        {json(nullptr), 0}, {json::array({1}), 0}, {std::nullopt, 0},
    };
    for (const auto& c : cases) {
        json dict = {{"CityName", "上海"}};
        // The key is added only when the case has a value, which keeps a missing ID apart from one
        // that is present but null.
        if (c.id) dict["ID"] = *c.id;
        const auto city = ravo::RVCity::cityListWithDict(dict);
        EXPECT_EQ(city.ID, c.value) << dict;
        EXPECT_EQ(city.CityName, "上海");
        EXPECT_EQ(city.isCurrent, "1");
        EXPECT_EQ(city.IsHistory, 0u);
    }
    // The reply claims the opposite of both flags, yet isCurrent stays "1" and IsHistory stays 0:
    // neither is taken from the reply.
    const auto unnamed = ravo::RVCity::cityListWithDict(json::parse(R"({"IsHistory": 1, "isCurrent": "0"})"));
    EXPECT_EQ(unnamed.CityName, "(null)");
    EXPECT_EQ(unnamed.FristName, "(null)");
    EXPECT_EQ(unnamed.isCurrent, "1");
    EXPECT_EQ(unnamed.IsHistory, 0u);
}

TEST(UnusedModelsTest, FactoriesFollowTheirTables) {
    // HtmlURL starts as an empty text. productWithDict leaves it so even when the reply has that
    // key, while productWithDict1 leaves it unset for an empty reply.
    EXPECT_EQ(ravo::RVProduct().HtmlURL, "");
    EXPECT_EQ(ravo::RVProduct::productWithDict(json::parse(R"({"HtmlURL": "h", "ID": 1})")).HtmlURL, "");
    EXPECT_EQ(ravo::RVProduct::productWithDict1(json::object()).HtmlURL, std::nullopt);

    // The same dictionary goes to two models: the first keeps Id as the number 7, the second
    // formats it as "7" and turns the null price into "<null>".
    const json link = json::parse(R"({"Id": 7, "MinPrice": null, "RavoTravelClassId": 2})");
    EXPECT_EQ(held(ravo::RVNavLinkModel::getModelWithDic(link).Id), json(7));
    const auto second = ravo::RVChannelSecondProductModel::getModelListWithArray(json::array({link}));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].Id, "7");
    EXPECT_EQ(second[0].MinPrice, "<null>");
    EXPECT_EQ(second[0].RavoTravelClassId, "2");
    EXPECT_TRUE(ravo::RVNavLinkModel::getModelListWithArray(json::object()).empty());

    // A missing menu is a null pointer and a null menu is a held JSON null, so a plain pointer
    // check does not catch the second.
    EXPECT_EQ(ravo::RVTemaiProductDetail5_3::productDetail(json::object()).ModuleMenu, nullptr);
    const auto nullMenu =
        ravo::RVTemaiProductDetail5_3::productDetail(json::parse(R"({"ModuleMenu": null})"));
    EXPECT_EQ(held(nullMenu.ModuleMenu), json(nullptr));

    // The two ids are read differently even though both are 9 in the reply: productID stays a
    // number and iD becomes text.
    const auto activity = ravo::RVActivity::activityWithDict(json::parse(R"({"ProductID": 9, "ID": 9})"));
    EXPECT_EQ(held(activity.productID), json(9));
    EXPECT_EQ(activity.iD, "9");
}

}  // namespace
