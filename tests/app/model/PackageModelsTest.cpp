// Departure calendar, package parts and the older product detail.
#include <gtest/gtest.h>

#include "ModelTest.h"
#include "model/ProductDetail.h"
#include "model/RVFlight.h"
#include "model/RVHotelList.h"
#include "model/RVHotelModel.h"
#include "model/RVOtherProduct.h"
#include "model/RVTraffic5_3.h"
#include "model/TravelLine.h"

namespace {

using nlohmann::json;
using ravo::test::held;

// The chosen number of adults starts as a copy of MinPerson, including its JSON type: the number 2
// here, the text "1" further down. The number of children starts as the text "0" whatever the
// reply says.
TEST(TravelLineTest, CalendarStartsAtTheMinimumWithNoChildren) {
    const auto calendar = ravo::TravelLine::travelWithDict(json::parse(R"({
        "MinPerson": 2, "MaxPerson": "9",
        "TravelLines": [{"TravelLineDate": "2015-06-01", "PersonPrice": 3999, "ChildPrice": null},
                        {"TravelLineDate": "2015-06-08", "RemainCount": 0}]})"));
    EXPECT_EQ(held(calendar.MinPerson), json(2));
    EXPECT_EQ(held(calendar.persons), json(2));
    EXPECT_EQ(held(calendar.MaxPerson), json("9"));
    EXPECT_EQ(calendar.childs, "0");
    ASSERT_EQ(calendar.TravelLines.size(), 2u);
    EXPECT_EQ(calendar.TravelLines[0].TravelLineDate, "2015-06-01");
    EXPECT_EQ(calendar.TravelLines[0].PersonPrice, "3999");
    // A null price is formatted as "<null>" and a missing count as "(null)", while a real 0 shows
    // as "0", so sold out and unknown differ.
    EXPECT_EQ(calendar.TravelLines[0].ChildPrice, "<null>");
    EXPECT_EQ(calendar.TravelLines[0].RemainCount, "(null)");
    EXPECT_EQ(calendar.TravelLines[1].RemainCount, "0");

    // A missing list and a null one must both give an empty calendar, with the starting numbers
    // still filled in.
    for (const char* reply : {R"({"MinPerson": "1"})", R"({"MinPerson": "1", "TravelLines": null})"}) {
        const auto empty = ravo::TravelLine::travelWithDict(json::parse(reply));
        EXPECT_TRUE(empty.TravelLines.empty()) << reply;
        EXPECT_EQ(held(empty.persons), json("1")) << reply;
        EXPECT_EQ(empty.childs, "0") << reply;
    }
}

// One "ListFlights" element: a leg numbered `leg`, with a "Name" unless it is absent.
json flightElement(int leg, const std::optional<json>& name) {
    // The leg's position is stored as its TrafficNo, so the result shows which input element each
    // leg came from.
    json element = {{"ListFlight", {{"TrafficNo", leg}}}};
    if (name) element["Name"] = *name;
    return element;
}

// A non-empty text name opens a new group, and the elements after it join that group and take its
// name. For N1, unnamed, N2 this gives legs 0 and 1 under N1 and leg 2 under N2.
TEST(FlightTest, LegsAreGroupedUnderTheLastNamedJourney) {
    using Legs = std::vector<std::pair<std::string, int>>;  // (journey name, leg number) per leg
    // Stands for an element with no "Name" key at all, unlike json(nullptr), which writes the key
    // with a null value.
    const std::optional<json> unnamed;
    const struct {
        const char* what;
        std::vector<std::optional<json>> names;
        std::vector<Legs> groups;
    } cases[] = {
        {"two journeys",
         {json("N1"), unnamed, json("N2"), unnamed, unnamed},
         {{{"N1", 0}, {"N1", 1}}, {{"N2", 2}, {"N2", 3}, {"N2", 4}}}},
        {"legs before the first name are dropped",
         {unnamed, unnamed, json("N1"), unnamed},
         {{{"N1", 2}, {"N1", 3}}}},
        {"no name at all", {unnamed, unnamed}, {}},
        {"an empty name is no name",
         {json("N1"), json(""), json("N2")},
         {{{"N1", 0}, {"N1", 1}}, {{"N2", 2}}}},
        {"the same name twice opens two groups", {json("N1"), json("N1")}, {{{"N1", 0}}, {{"N1", 1}}}},
        {"names that are not texts count as none",
         {json("N1"), json(5), json(nullptr)},
         {{{"N1", 0}, {"N1", 1}, {"N1", 2}}}},
    };
    for (const auto& c : cases) {
        json elements = json::array();
        for (std::size_t i = 0; i < c.names.size(); ++i)
            elements.push_back(flightElement(int(i), c.names[i]));
        std::vector<Legs> groups;
        for (const auto& group : ravo::RVFlight::getFlightListWithArr(elements)) {
            Legs legs;
            // A leg that lost its TrafficNo would show as -1, which no case expects, so the
            // comparison fails instead of the read.
            for (const auto& leg : group)
                legs.emplace_back(leg.Name, held(leg.TrafficNo).value_or(-1).get<int>());
            groups.push_back(legs);
        }
        EXPECT_EQ(groups, c.groups) << c.what;
    }
    // An empty array and a null reply both give no groups, not a single empty group.
    EXPECT_TRUE(ravo::RVFlight::getFlightListWithArr(json::array()).empty());
    EXPECT_TRUE(ravo::RVFlight::getFlightListWithArr(json(nullptr)).empty());
}

// The second element has the number 3 where the leg object belongs. It still becomes a leg of the
// open group and inherits "去程", but its other fields stay null pointers.
TEST(FlightTest, LegsKeepTheirValuesAndAMissingLegKeepsOnlyItsName) {
    const auto groups = ravo::RVFlight::getFlightListWithArr(json::parse(R"([
        {"Name": "去程", "ListFlight": {"CompanyName": "东航", "StartTime": "08:00", "Days": 1, "price": null}},
        {"ListFlight": 3}])"));
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].size(), 2u);
    const ravo::RVFlight& leg = groups[0][0];
    EXPECT_EQ(held(leg.CompanyName), json("东航"));
    EXPECT_EQ(held(leg.StartTime), json("08:00"));
    EXPECT_EQ(held(leg.Days), json(1));
    // price was sent as null and keeps that JSON null, whereas EndTime was not sent and is a null
    // pointer.
    EXPECT_EQ(held(leg.price), json(nullptr));
    EXPECT_EQ(leg.EndTime, nullptr);
    EXPECT_EQ(groups[0][1].Name, "去程");
    EXPECT_EQ(groups[0][1].CompanyName, nullptr);
}

// These fields are optional texts: null becomes "<null>" and numbers are written out, but a
// missing key stays unset rather than becoming "(null)". Angle brackets inside a real name pass
// through unchanged.
TEST(FlightTest, OlderLegsReadEveryValueAsText) {
    const auto leg = ravo::RVTraffic5_3::trafficeWithDict(
        json::parse(R"({"Space": null, "PreTrafficID": 0, "TrafficName": "MU523<经停>", "Fields1": 1.5})"));
    EXPECT_EQ(leg.Space, "<null>");
    EXPECT_EQ(leg.PreTrafficID, "0");
    EXPECT_EQ(leg.TrafficName, "MU523<经停>");
    EXPECT_EQ(leg.Fields1, "1.5");
    EXPECT_EQ(leg.EndCity, std::nullopt);
}

// Photos are copied into a list whose elements keep their JSON values, and isOpen starts as false
// because the reply does not decide it.
TEST(PackageTest, HotelsStartClosedWithTheirOwnListOfPhotos) {
    const auto hotel = ravo::RVHotelModel::getModelWithDic(
        json::parse(R"({"Hname": "希尔顿", "Star": 5, "HotelImages": ["a.jpg", "b.jpg"]})"));
    EXPECT_EQ(held(hotel.Hname), json("希尔顿"));
    EXPECT_EQ(held(hotel.Star), json(5));
    ASSERT_EQ(hotel.HotelImages.size(), 2u);
    EXPECT_EQ(held(hotel.HotelImages[1]), json("b.jpg"));
    EXPECT_FALSE(hotel.isOpen);

    // Anything but an array gives no photos. A single text such as "a.jpg" is not wrapped into a
    // list of one.
    for (const char* reply :
         {R"({"Hname": "x"})", R"({"HotelImages": null})", R"({"HotelImages": "a.jpg"})"}) {
        const auto without = ravo::RVHotelModel::getModelWithDic(json::parse(reply));
        EXPECT_TRUE(without.HotelImages.empty()) << reply;
        EXPECT_FALSE(without.isOpen) << reply;
    }

    // The older model formats Star as text and keeps the whole photo array as one JSON value
    // instead of splitting it into a list.
    const auto older =
        ravo::RVHotelList::hotellistWithDict(json::parse(R"({"Star": 4, "HotelImages": ["a"]})"));
    EXPECT_EQ(older.Star, "4");
    EXPECT_EQ(held(older.HotelImages), json::array({"a"}));
}

// The argument is a pointer so that two cases can differ. A pointer to a JSON null means there is
// no extra item, while a null pointer, meaning the key is missing, still gives an item with empty
// fields.
TEST(PackageTest, TheExtraItemIsNoneOnlyForANull) {
    const json reply = json::parse(R"({"OtherProduct": {"Name": "接送", "Price": 100, "Num": [1, 2]}})");
    // `reply` is const, so looking up a key that is not there would be undefined behaviour; the
    // key has to exist. The pointer refers into `reply`, which must outlive the call.
    const auto item = ravo::RVOtherProduct::getOtherProductWithDic(&reply["OtherProduct"]);
    ASSERT_TRUE(item);
    EXPECT_EQ(held(item->Name), json("接送"));
    EXPECT_EQ(held(item->Price), json(100));
    ASSERT_EQ(item->Num.size(), 2u);
    EXPECT_EQ(held(item->Num[0]), json(1));

    const json null;
    EXPECT_FALSE(ravo::RVOtherProduct::getOtherProductWithDic(&null));
    const auto missing = ravo::RVOtherProduct::getOtherProductWithDic(nullptr);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->Name, nullptr);
    EXPECT_TRUE(missing->Num.empty());
}

// The date is cut at each dash and needs at least three pieces; the first three become year, month
// and day. "2015-06-01-09" drops the 09, "--" gives three empty texts, and "2015-06" has two
// pieces, so all three stay unset.
TEST(OlderDetailTest, GoDateSplitsAtEveryDashIntoYearMonthAndDay) {
    using Text = std::optional<std::string>;
    const struct {
        std::optional<json> goDate;
        std::string formatted;
        Text year, month, day;
    } cases[] = {
        {json("2015-06-01"), "2015-06-01", "2015", "06", "01"},
        {json("2015-06-01 08:00"), "2015-06-01 08:00", "2015", "06", "01 08:00"},
        {json("2015-06-01-09"), "2015-06-01-09", "2015", "06", "01"},
        {json("--"), "--", "", "", ""},
        {json("2015-06"), "2015-06", std::nullopt, std::nullopt, std::nullopt},
        {json("暂无班期"), "暂无班期", std::nullopt, std::nullopt, std::nullopt},
        {json(nullptr), "<null>", std::nullopt, std::nullopt, std::nullopt},
        {json(20150601), "20150601", std::nullopt, std::nullopt, std::nullopt},
        {std::nullopt, "(null)", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        json reply = json::object();
        // With no value the key is left out, which formats as "(null)". A null value formats as
        // "<null>", and neither contains a dash to split at.
        if (c.goDate) reply["GoDate"] = *c.goDate;
        const auto detail = ravo::ProductDetail::productDetailWithDict(reply);
        EXPECT_EQ(detail.GoDate, c.formatted);
        EXPECT_EQ(detail.year, c.year) << c.formatted;
        EXPECT_EQ(detail.month, c.month) << c.formatted;
        EXPECT_EQ(detail.day, c.day) << c.formatted;
    }
}

// The product's own values are formatted as text, while its image list and each day's DayTitle
// stay raw JSON, so the mixed array of a text and a number survives as sent.
TEST(OlderDetailTest, ItineraryDaysKeepReplyOrderAndMissingValuesShowNull) {
    const auto detail = ravo::ProductDetail::productDetailWithDict(json::parse(R"({
        "ProductID": 77, "MinPrice": 0, "LstProductImg": ["a.jpg"],
        "LstTravelJourneryBasic": [{"Day": "D1", "SpotTitle": "外滩", "DayTitle": ["上海", 1]},
                                   {"Day": "D2"}, {"Day": "D3", "SpotTitle": null}]})"));
    EXPECT_EQ(detail.ProductID, "77");
    EXPECT_EQ(detail.MinPrice, "0");
    EXPECT_EQ(held(detail.LstProductImg), json::array({"a.jpg"}));
    EXPECT_EQ(detail.TalkBackCount, "(null)");
    // TalkBacks is an as-is field, so a missing key is a null pointer here, unlike the formatted
    // TalkBackCount above it.
    EXPECT_EQ(detail.TalkBacks, nullptr);
    ASSERT_EQ(detail.LstTravelJourneryBasic.size(), 3u);
    EXPECT_EQ(detail.LstTravelJourneryBasic[0].Day, "D1");
    EXPECT_EQ(detail.LstTravelJourneryBasic[0].SpotTitle, "外滩");
    EXPECT_EQ(held(detail.LstTravelJourneryBasic[0].DayTitle), json::parse(R"(["上海", 1])"));
    // Day D2 lacks the title and D3 has it as null. Both days are kept, and the two placeholders
    // show which case it was.
    EXPECT_EQ(detail.LstTravelJourneryBasic[1].SpotTitle, "(null)");
    EXPECT_EQ(detail.LstTravelJourneryBasic[2].SpotTitle, "<null>");

    EXPECT_TRUE(ravo::ProductDetail().LstTravelJourneryBasic.empty());
}

}  // namespace
