// Products as the home, search, list and detail screens read them.
#include "DevServerFixture.h"
#include "ProductSearchKeys.h"

namespace ravo::test {
namespace {

class CatalogTest : public DevServerFixture {
protected:
    // Sends the standard search keys with the given changes laid over them, key by key, and
    // returns the rows of the one page asked for.
    nlohmann::json search(const nlohmann::json& changes) {
        nlohmann::json keys = productSearchKeys();
        // search({}) passes a null value rather than an empty object, and update() throws on null.
        if (changes.is_object()) keys.update(changes);
        const auto reply = client().fresh("/Api/MobileProduct520/SearchProductByCondition", keys);
        // A gtest ASSERT needs a function that returns void, so a bad code is recorded here and
        // the search goes on to return its rows.
        EXPECT_EQ(reply.mc(), "1000") << reply.http.body;
        return reply.d["ProductList"];
    }
};

TEST_F(CatalogTest, FixturesHoldEnoughProductsOfEveryClass) {
    std::map<std::string, int> classes;
    // The loop ends at the first empty page, so it relies on the server answering a page past the
    // last one with no rows. With 15 rows a page, the 54 products asked for below reach into a
    // fourth page (3 * 15 = 45).
    for (int page = 1;; ++page) {
        const auto rows = search({{"StartIndex", std::to_string(page)}});
        if (rows.empty()) break;
        for (const auto& row : rows) ++classes[row["RavoTravelClassID"]];
    }
    // operator[] gives 0 for a class that never turned up, so a missing class fails the comparison
    // like a small one.
    EXPECT_GE(classes["跟团游"] + classes["自由行"], 54);
    EXPECT_GE(classes["自由行"], 10);
    // Special sales are reached from favourites and history, never from the search.
    EXPECT_EQ(classes.count("41"), 0u);
}

TEST_F(CatalogTest, SearchFiltersSortsAndPages) {
    const auto cruise = search({{"TravelClassID", "238"}, {"SearchContent", "加勒比航线"}});
    // A loop over no rows would check nothing, so the result must first be shown to hold some.
    ASSERT_FALSE(cruise.empty());
    for (const auto& row : cruise)
        EXPECT_NE(row["ProductName"].get<std::string>().find("加勒比"), std::string::npos);

    for (const auto& row : search({{"QueryType", "2"}})) EXPECT_EQ(row["RavoTravelClassID"], "自由行");
    for (const auto& row : search({{"QueryType", "1"}, {"SearchContent", "皇家加勒比邮轮"}})) {
        EXPECT_EQ(row["RavoTravelClassID"], "跟团游");
    }

    const auto cheapFirst = search({{"OrderBy", "2"}});
    ASSERT_GE(cheapFirst.size(), 2u);
    // Prices travel as text and are compared as numbers; as text, "1000" would sort before "999".
    EXPECT_LE(std::stod(cheapFirst[0]["Price"].get<std::string>()),
              std::stod(cheapFirst[1]["Price"].get<std::string>()));
    // Price range "1" reaches up to and including 500.
    for (const auto& row : search({{"PriceRangeID", "1"}}))
        EXPECT_LE(std::stod(row["Price"].get<std::string>()), 500);

    const auto first = search({});
    const auto second = search({{"StartIndex", "2"}});
    // A full page is 15 rows. Different first IDs then show that "StartIndex" counts pages and
    // that the second one really moves on.
    EXPECT_EQ(first.size(), 15u);
    EXPECT_NE(first[0]["ID"], second[0]["ID"]);
    // A page pulled before any first page asks for page 0: the first page again.
    EXPECT_EQ(search({{"StartIndex", "0"}})[0]["ID"], first[0]["ID"]);

    // A departure month that no product has; then one that the fixed "today" makes sure of.
    EXPECT_TRUE(search({{"GoDateCondition", "2014-01"}}).empty());
    EXPECT_FALSE(search({{"GoDateCondition", "2015-07"}}).empty());
    // Every row fills the list cell.
    for (const char* key : {"ID", "ProductName", "Price", "SavePrice", "MobileCheap", "ImgUrl", "GoTravelNum",
                            "GoDate", "RavoTravelClassID", "StartCity", "IsPraise", "Tag"}) {
        EXPECT_TRUE(first[0].contains(key)) << key;
    }
    // contains() is also true for a null or a text, so the type of "Tag" is checked on its own.
    EXPECT_TRUE(first[0]["Tag"].is_array());
}

TEST_F(CatalogTest, DetailsCarryTripsNoticesFlightsAndHotels) {
    const auto detail =
        client().fresh("/Api/MobileProduct530/GetProductDetailById", {{"ProductID", "10001"}}).d;
    EXPECT_EQ(detail["ProductType"], "跟团游");
    EXPECT_GE(detail["PicList"].size(), 3u);
    EXPECT_FALSE(detail["TuiJianReason"]["Desc"].get<std::string>().empty());

    const auto trips =
        client()
            .fresh("/Api/MobileProduct530/GetGenTuanTrip", {{"ProductID", "10001"}, {"ImageWH", "320*568"}})
            .d;
    // This stops the test on a wrong count, because the lines below index into the first trip.
    ASSERT_EQ(trips["TripList"].size(), 2u);
    EXPECT_EQ(trips["SimpleTripList"].size(), 2u);
    const auto& day = trips["TripList"][0]["DayDescriptionList"][0]["DescriptionList"][0];
    EXPECT_EQ(day["Traffic"][1], "3");  // a cruise sails on day one

    const auto notices =
        client()
            .fresh("/Api/MobileProduct530/GetNotice", {{"ProductId", "10001"}, {"ProductType", "跟团游"}})
            .d;
    // The loop checks a page only when it meets the visa notice, so the flag is needed to prove
    // that the notice was in the list.
    bool visa = false;
    for (const auto& notice : notices["List"]) {
        if (notice["Title"] == "签证须知") {
            visa = true;
            // The notice holds an absolute address while page() takes a path and query, hence
            // targetOf. No session is given, so the page has to open without a login.
            EXPECT_EQ(client().page(targetOf(notice["Url"])).status, 200);
        }
    }
    EXPECT_TRUE(visa);

    const auto parts = client()
                           .fresh("/Api/MobileProduct530/GetFreeTrafficAndHotle",
                                  {{"ProductID", "20001"}, {"GoDate", "2015-06-18"}, {"Width", "480"}})
                           .d;
    // The two entries are the directions of the journey, with the outbound one ("去程") first.
    ASSERT_EQ(parts["ListFlights"].size(), 2u);
    EXPECT_EQ(parts["ListFlights"][0]["Name"], "去程");
    EXPECT_FALSE(parts["ListFlights"][0]["ListFlight"].contains("Fields1"));
    EXPECT_TRUE(parts["ListFlights"][0]["ListFlight"].contains("JouneryStartCityID"));
    EXPECT_EQ(parts["ListHotelS"].size(), 1u);
    EXPECT_TRUE(parts["OtherProduct"].is_object());
    // Every photo address is served by the image host.
    EXPECT_EQ(client()
                  .send(devserver::Role::Images, "GET", targetOf(parts["ListHotelS"][0]["HotelImages"][0]))
                  .status,
              200);
}

// Reads the calendar, places an order as a logged-in user and reads the calendar again. The
// order's own reply is not looked at; the lower seat count is the evidence that it was taken.
TEST_F(CatalogTest, DepartureCalendarCountsTheSeatsOrdersTake) {
    const auto before = client().old("/Api/MobileProduct501/GetTravelLines", {{"ProductID", "10001"}}).r;
    ASSERT_FALSE(before["TravelLines"].empty());
    // This refers into `before`, which the second request leaves alone, so the old count can still
    // be read at the end.
    const auto& first = before["TravelLines"][0];
    // Ten characters fit the form 2015-06-18. Dates in that form sort as text in calendar order,
    // so the next comparison means strictly after the server's fixed day.
    EXPECT_EQ(first["TravelLineDate"].get<std::string>().size(), 10u);
    EXPECT_GT(first["TravelLineDate"].get<std::string>(), "2015-06-18");
    EXPECT_EQ(before["MinPerson"], "1");
    const Session s = client().login();
    const std::string date = first["TravelLineDate"];
    client().postForm("/touch_one/" + date + "/2/0/1/1/10001/0.html?" + client().userParams(s), "");
    const auto after = client().old("/Api/MobileProduct501/GetTravelLines", {{"ProductID", "10001"}}).r;
    // Counts are text and need converting. The order must take exactly two seats: a departure with
    // 20 left would then show 18.
    EXPECT_EQ(std::stoi(after["TravelLines"][0]["RemainCount"].get<std::string>()),
              std::stoi(first["RemainCount"].get<std::string>()) - 2);
}

TEST_F(CatalogTest, ImageHostServesOnlyItsOwnFiles) {
    // The query is not part of the file's name and must not keep the image from being found.
    const auto image = client().send(devserver::Role::Images, "GET", "/img/scene01.png?w=320");
    EXPECT_EQ(image.status, 200);
    EXPECT_EQ(image.header("Content-Type"), "image/png");
    // A PNG file starts with one non-text byte followed by the letters PNG, so the check begins at
    // offset 1.
    EXPECT_EQ(image.body.substr(1, 3), "PNG");
    // The step up to the parent folder is tried both plain and percent-encoded, since decoding
    // could bring it back after a check of the raw path. The bare folder gets a 404 too, not a
    // listing.
    for (const char* path : {"/img/../users.json", "/img/%2e%2e/users.json", "/img/nothing.png", "/img/"}) {
        EXPECT_EQ(client().send(devserver::Role::Images, "GET", path).status, 404) << path;
    }
}

}  // namespace
}  // namespace ravo::test
