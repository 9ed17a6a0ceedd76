// The reading rules every reply model follows, shown on models that read the same key
// differently.
#include <gtest/gtest.h>

#include "ModelTest.h"
#include "model/PreferentailM.h"
#include "model/ProductCost.h"
#include "model/ProductDetail.h"
#include "model/RVCity.h"
#include "model/RVDestination.h"
#include "model/RVDestinationDTO.h"
#include "model/RVEntityRecordModel.h"
#include "model/RVHotPoint5_3.h"
#include "model/RVHotWithCheapProduct5_3.h"
#include "model/RVNoticeModel.h"
#include "model/RVPreDestination.h"
#include "model/RVProduct.h"
#include "model/RVProductDetailList.h"
#include "model/RVProductList.h"
#include "model/RVUsableRavoCoin.h"
#include "model/TravelLine.h"

namespace {

using nlohmann::json;
using ravo::test::held;
using ravo::test::selfNamed;

// The same value is read in two ways. The optional text and the formatted text agree on each value
// in the table and differ only for an absent key: no text against "(null)". A true becomes "1",
// and lists and objects become an indented, multi-line description.
TEST(ReadAsTest, TextFormattedAndAsIsReadEveryKindOfValue) {
    const struct {
        const char* name;
        // Nothing here means the key is left out of the reply, whereas json(nullptr) means the key
        // is sent with null. The first two rows depend on that difference.
        std::optional<json> value;
        std::optional<std::string> text;
        std::string formatted;
    } cases[] = {
        {"absent", std::nullopt, std::nullopt, "(null)"},
        {"null", json(nullptr), "<null>", "<null>"},
        {"integer", json(12), "12", "12"},
        {"fraction", json(12.5), "12.5", "12.5"},
        {"true", json(true), "1", "1"},
        {"text", json("上海"), "上海", "上海"},
        {"empty text", json(""), "", ""},
        {"list", json::array({"a", 1}), "(\n    a,\n    1\n)", "(\n    a,\n    1\n)"},
        {"object", json::object({{"k", 1}}), "{\n    k = 1;\n}", "{\n    k = 1;\n}"},
    };
    for (const auto& c : cases) {
        json dict = json::object();
        // The key is written only when the case has a value, so the "absent" row reads an object
        // that is truly empty.
        if (c.value) {
            // The value goes in under two keys so that one reply can serve the four models below.
            dict["MobileSearchKeyWord"] = *c.value;
            dict["Tag"] = *c.value;
        }
        EXPECT_EQ(ravo::RVDestination::destinationWithDict(dict).MobileSearchKeyWord, c.text) << c.name;
        EXPECT_EQ(ravo::RVDestinationDTO::DestinationDTOWithDict(dict).MobileSearchKeyWord, c.formatted)
            << c.name;
        // "Tag" stays the reply's value in the product row and is text in the favourite row.
        EXPECT_EQ(held(ravo::RVProductDetailList::productListWithDict(dict).Tag), c.value) << c.name;
        // The favourite row turns "Tag" into optional text: a list arrives as its printed
        // description, and its elements can no longer be reached, unlike in the product row above.
        EXPECT_EQ(ravo::RVProductList::prodcutListWithDict(dict).Tag, c.text) << c.name;
    }
}

// A caller can tell "no saving sent" from "saving sent as null" only by checking whether the
// optional is set. Once it holds "<null>", that is ordinary text and would be displayed as such.
TEST(ReadAsTest, ARowWithoutSavePriceHasNoTextAndANullOneShowsNull) {
    const auto missing = ravo::RVProductDetailList::productListWithDict(json::parse(R"({"ID": 1024})"));
    EXPECT_EQ(missing.SavePrice, std::nullopt);
    EXPECT_EQ(missing.ID, "1024");
    const auto null = ravo::RVProductDetailList::productListWithDict(json::parse(R"({"SavePrice": null})"));
    EXPECT_EQ(null.SavePrice, "<null>");
}

// Null, a number, a text and an array stand in for the expected object. Each model then gives the
// same defaults as for an empty object and does not throw.
TEST(ReadAsTest, AReplyOfTheWrongShapeReadsAsMissingKeys) {
    // The array contains an object that does have an ID. It must not be unwrapped, so the ID still
    // reads as missing.
    for (const json& reply : {json(nullptr), json(7), json("ID"), json::array({json::object({{"ID", 1}})})}) {
        EXPECT_EQ(ravo::RVProductDetailList::productListWithDict(reply).ID, std::nullopt) << reply;
        EXPECT_EQ(ravo::PreferentailM::preWithDetail(reply).preTagTop, "(null)") << reply;
        EXPECT_EQ(ravo::RVNoticeModel::noticeWithDic(reply).url, nullptr) << reply;
        const auto calendar = ravo::TravelLine::travelWithDict(reply);
        EXPECT_TRUE(calendar.TravelLines.empty()) << reply;
        // childs falls back to the text "0", not to "(null)" like other formatted fields, so a
        // missing count still reads as a number.
        EXPECT_EQ(calendar.childs, "0") << reply;
        const auto detail = ravo::ProductDetail::productDetailWithDict(reply);
        // Two fields of the same model follow different rules: GoDate is formatted and shows
        // "(null)", while year is optional and stays unset.
        EXPECT_EQ(detail.GoDate, "(null)") << reply;
        EXPECT_EQ(detail.year, std::nullopt) << reply;
        // The city's ID is a plain number, so a missing one is 0 and cannot be told from an ID
        // sent as 0.
        EXPECT_EQ(ravo::RVCity::cityListWithDict(reply).ID, 0u) << reply;
    }
}

// Each key in this reply has its own name as its value. A field's value therefore names the key it
// was read from, and a field wired to the wrong key fails with that key's name in the message.
TEST(ReadAsTest, FieldsNamedOtherwiseReadTheirOwnKeys) {
    const json dict = selfNamed({"ID",
                                 "NavLinkName",
                                 "ImgUrl",
                                 "KeyWord",
                                 "GoTravelNumInt",
                                 "Desc",
                                 "TagBody",
                                 "TagBodyColour",
                                 "TagTop",
                                 "Type",
                                 "Title",
                                 "Url",
                                 "ProductID",
                                 "Price",
                                 "ImgURL",
                                 "RavoTravelClassId",
                                 "NewRavoTravelClassID",
                                 "HtmlURL",
                                 "ProductName",
                                 "LostTime",
                                 "RavoCode",
                                 "RavoCodeCount",
                                 "OpType",
                                 "OpMoney",
                                 "CreateTime",
                                 "Note"});

    const auto group = ravo::RVPreDestination::destinationWithDict(dict);
    // Name is filled from NavLinkName, a key that the field's own name does not suggest.
    EXPECT_EQ(group.Name, "NavLinkName");
    EXPECT_EQ(group.ID, "ID");

    const auto keyword = ravo::RVHotPoint5_3::hotWithDict(dict);
    EXPECT_EQ(keyword.imgUrl, "ImgUrl");
    EXPECT_EQ(keyword.keyWord, "KeyWord");
    const auto cheap = ravo::RVHotWithCheapProduct5_3::productWithDict(dict);
    EXPECT_EQ(cheap.goTravelNumInt, "GoTravelNumInt");
    // iD reads "ID" in this model, but RVProduct below fills its iD from "ProductID". The two
    // cannot share a key list.
    EXPECT_EQ(cheap.iD, "ID");
    EXPECT_EQ(cheap.desc, "Desc");

    const auto rule = ravo::PreferentailM::preWithDetail(dict);
    EXPECT_EQ(rule.preDesc, "Desc");
    EXPECT_EQ(rule.preTagBody, "TagBody");
    EXPECT_EQ(rule.preTagBodyColour, "TagBodyColour");
    EXPECT_EQ(rule.preTagTop, "TagTop");
    EXPECT_EQ(rule.preType, "Type");

    const auto cost = ravo::ProductCost::productCostWithDict(dict);
    EXPECT_EQ(cost.CostDesc, "Desc");
    EXPECT_EQ(cost.CostTitle, "Title");
    // The cost also keeps the whole reply object beside the fields read from it, unread keys
    // included.
    EXPECT_EQ(held(cost.dict), dict);

    const auto notice = ravo::RVNoticeModel::noticeWithDic(dict);
    // The notice keeps raw JSON values, so they are compared through held with json texts. The
    // other models above are compared as plain text.
    EXPECT_EQ(held(notice.title), json("Title"));
    EXPECT_EQ(held(notice.content), json("Desc"));
    EXPECT_EQ(held(notice.url), json("Url"));

    const auto product = ravo::RVProduct::productWithDict1(dict);
    EXPECT_EQ(product.iD, "ProductID");
    EXPECT_EQ(product.minPrice, "Price");
    EXPECT_EQ(product.pictureURL, "ImgURL");
    // ProductType comes from "RavoTravelClassId", ending in a small d, and the next field from
    // "NewRavoTravelClassID", ending in a capital D. Keys are matched exactly, so making the
    // spellings uniform would lose a value.
    EXPECT_EQ(product.ProductType, "RavoTravelClassId");
    EXPECT_EQ(product.NewRavoTravelClassID, "NewRavoTravelClassID");
    EXPECT_EQ(product.HtmlURL, "HtmlURL");
    EXPECT_EQ(product.productName, "ProductName");

    const auto coins = ravo::RVUsableRavoCoin::getModelWithDic(dict);
    // Field names start with a small letter and the keys with a capital one; the values are kept
    // as JSON, not turned into text.
    EXPECT_EQ(held(coins.lostTime), json("LostTime"));
    EXPECT_EQ(held(coins.ravoCode), json("RavoCode"));
    EXPECT_EQ(held(coins.ravoCodeCount), json("RavoCodeCount"));

    const auto movement = ravo::RVEntityRecordModel::getModelWithDic(dict);
    EXPECT_EQ(held(movement.opType), json("OpType"));
    // Only opMoney is read as text in this model. Its three neighbours checked here hold the
    // reply's JSON value.
    EXPECT_EQ(movement.opMoney, "OpMoney");
    EXPECT_EQ(held(movement.createTime), json("CreateTime"));
    EXPECT_EQ(held(movement.note), json("Note"));
}

}  // namespace
