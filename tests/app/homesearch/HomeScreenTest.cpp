/*
 * Runs the launched app against the fixture servers and checks how the home grid turns a
 * destination reply into cruise companies, and what a pull or a tap sets off. A test that needs a
 * special reply injects it before the launch or pull that will ask for it, lets the requests
 * settle, then compares the grid with the requests the server recorded. Each launch builds a new
 * app, so the grid and home screen are looked up again through the fixture instead of being kept
 * across launches.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "HomeSearchTest.h"
#include "api/RVHomeService.h"
#include "devserver/Fault.h"
#include "gfx/Image.h"
#include "home/RVCruiseShipComCell.h"
#include "home/RVHomeVC.h"
#include "home/RVListPageVC.h"
#include "kit/CollectionView.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/SlimeRefreshView.h"
#include "support/UiDriver.h"
#include "sys/Reachability.h"

namespace ravo::test {
namespace {

namespace ui = test::ui;

// A destination-class reply: groups of (name, entry names).
std::string reply(const std::vector<std::pair<std::string, std::vector<std::string>>>& groups) {
    // The entry name doubles as the search keyword, and all groups share the ID "1", so tests can
    // tell groups apart by name alone.
    nlohmann::json classes = nlohmann::json::array();
    for (const auto& [name, entries] : groups) {
        nlohmann::json dto = nlohmann::json::array();
        for (const auto& entry : entries)
            dto.push_back({{"NavLinkName", entry}, {"MobileSearchKeyWord", entry}});
        classes.push_back({{"NavLinkName", name}, {"ID", "1"}, {"DestinationDTO", dto}});
    }
    return nlohmann::json{{"DestinationClass", classes}}.dump();
}

class HomeScreenTest : public HomeSearchTest {
protected:
    std::shared_ptr<kit::CollectionView> grid() { return home()->myCollectionView.lock(); }

    // Taps an item as a person would, after scrolling it into view.
    void tapItem(const kit::IndexPath& item) {
        auto collection = grid();
        collection->layoutIfNeeded();
        // The layout knows the frame of an item that is still off screen, whereas a cell to tap
        // may not exist until the item has been scrolled into view.
        auto attributes = collection->collectionViewLayout().layoutAttributesForItemAtIndexPath(item);
        ASSERT_TRUE(attributes);
        // Leaves the item 100 points below the top of the visible area: an item starting at 900
        // gives an offset of 800.
        collection->setContentOffset({0, attributes->frame.minY() - 100});
        settle();
        ASSERT_TRUE(ui::tap(collection->cellForItemAtIndexPath(item)));
        settleRequests();
    }
};

TEST_F(HomeScreenTest, TheFirstLoadAsksForTheCruiseClassAtTheScreenWidth) {
    launch();
    const auto sent = requestsTo(kDestinationAction);
    // Exactly one request: a launch must not load the companies twice.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("Width", ""), "375");
    EXPECT_EQ(sent[0].value("NavLinkID", ""), "0");
    EXPECT_EQ(sent[0].value("RavoTravelClassID", ""), "238");
    EXPECT_EQ(sent[0].value("SavDate", ""), "1900-01-01 00:00");
    EXPECT_EQ(home()->arrayWithCruiseShipSort.size(), 10u);
    EXPECT_TRUE(navigationOfTab(0)->isNavigationBarHidden());
}

// The reply is filtered and sorted by a fixed list of names. In the first case "全部" and "梦想邮轮" are
// not on it and disappear, "皇家加勒比邮轮" moves ahead of "挪威邮轮", and the line listed twice stays twice.
TEST_F(HomeScreenTest, CompaniesComeFromTheFirstCompanyGroupInTheFixedOrder) {
    struct Case {
        const char* what;
        std::string payload;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"whole group, unknown names and a twice-listed line",
         reply({{"欧洲邮轮航线", {"全部", "罗马"}},
                {"邮轮公司", {"全部", "挪威邮轮", "梦想邮轮", "皇家加勒比邮轮", "挪威邮轮"}}}),
         {"皇家加勒比邮轮", "挪威邮轮", "挪威邮轮"}},
        {"two company groups",
         reply({{"邮轮公司", {"公主邮轮"}}, {"邮轮公司", {"歌诗达邮轮"}}}),
         {"公主邮轮"}},
        {"no company group", reply({{"加勒比航线", {"全部", "迈阿密"}}}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the previous case's reply first, and injects the new one before the launch because
        // the launch itself sends the request.
        server().clearFaults();
        server().inject(kDestinationAction, devserver::Fault::replacePayload(c.payload));
        launch();
        EXPECT_EQ(home()->arrayWithCruiseShipSort, c.shown);
        auto collection = grid();
        // The five routes do not come from the reply, so they are there in every case, even with
        // no company at all.
        ASSERT_EQ(collection->numberOfItemsInSection(RVHomeVC::kRouteSection), 5);
        ASSERT_EQ(collection->numberOfItemsInSection(RVHomeVC::kCompanySection),
                  static_cast<int>(c.shown.size()));
        const auto header = collection->collectionViewLayout().layoutAttributesForSupplementaryViewOfKind(
            kit::kCollectionElementKindSectionHeader, {RVHomeVC::kCompanySection, 0});
        // An empty company section has no header either; otherwise a title would stand over
        // nothing.
        EXPECT_EQ(header.has_value(), !c.shown.empty());
    }
}

TEST_F(HomeScreenTest, ACompanyCellShowsItsNameWithTheLogoOfItsFixedPosition) {
    server().inject(kDestinationAction, devserver::Fault::replacePayload(
                                            reply({{"邮轮公司", {"全部", "挪威邮轮", "皇家加勒比邮轮"}}})));
    launch();
    auto collection = grid();
    // Brings the company section into view, so that the collection has cells for it.
    collection->setContentOffset({0, 800});
    settle();
    // The number in the file name follows the company's place in the fixed order, not its row:
    // "挪威邮轮" is in row 1 here but still shows logo 7.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"皇家加勒比邮轮", "cruiseShipCom1.png"}, {"挪威邮轮", "cruiseShipCom7.png"}};
    for (int row = 0; row < 2; ++row) {
        auto cell = std::dynamic_pointer_cast<RVCruiseShipComCell>(
            collection->cellForItemAtIndexPath({RVHomeVC::kCompanySection, row}));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->lblCruiseShipCom.lock()->text(), expected[row].first);
        auto logo = cell->imageCruiseShipCom.lock()->image();
        ASSERT_NE(logo, nullptr) << expected[row].second;
        EXPECT_EQ(logo->resourceName(), expected[row].second);
        EXPECT_TRUE(ui::isShown(*cell->lblCruiseShipCom.lock()));
    }
}

TEST_F(HomeScreenTest, APullReloadsTheCompaniesAndAFailureKeepsThem) {
    launch();
    ASSERT_EQ(home()->arrayWithCruiseShipSort.size(), 10u);
    // Injected after the launch, so the first load gets the ordinary ten companies and the pull
    // gets this single one.
    server().inject(kDestinationAction,
                    devserver::Fault::replacePayload(reply({{"邮轮公司", {"天海邮轮"}}})));
    ui::pull(grid(), 150);
    settleRequests();
    EXPECT_EQ(requestsTo(kDestinationAction).size(), 2u);
    EXPECT_EQ(home()->arrayWithCruiseShipSort, std::vector<std::string>{"天海邮轮"});
    EXPECT_FALSE(home()->slimeView->isRefreshing());

    server().inject(kDestinationAction, devserver::Fault::httpStatus(500));
    ui::pull(grid(), 150);
    settleRequests();
    EXPECT_EQ(requestsTo(kDestinationAction).size(), 3u);
    // A failed reload keeps the list from the last good reply, ends the refresh animation and
    // reports through a toast, not an alert.
    EXPECT_EQ(home()->arrayWithCruiseShipSort, std::vector<std::string>{"天海邮轮"});
    EXPECT_FALSE(home()->slimeView->isRefreshing());
    EXPECT_TRUE(ui::alerts().empty());
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"加载失败"});
}

TEST_F(HomeScreenTest, OfflineAPullAndATapOnlyShowTheAlert) {
    launch();
    // The network goes away only after the launch has loaded its ten companies, so there is
    // something to keep and to tap.
    sys::Reachability::setOverride(false);
    ui::pull(grid(), 150);
    settle();
    EXPECT_FALSE(home()->slimeView->isRefreshing());
    // Also answers the alert, which matters here: the second call below expects to find exactly
    // one.
    expectOfflineAlert();
    EXPECT_EQ(home()->arrayWithCruiseShipSort.size(), 10u);

    tapItem({RVHomeVC::kCompanySection, 0});
    expectOfflineAlert();
    EXPECT_EQ(navigationOfTab(0)->viewControllers().size(), 1u);
    // Still the one request of the launch, so neither the pull nor the tap reached the server.
    EXPECT_EQ(requestsTo(kDestinationAction).size(), 1u);
}

TEST_F(HomeScreenTest, ARouteAndACompanyOpenTheListWithAFreshCruiseQuery) {
    launch();
    struct Case {
        kit::IndexPath item;
        std::string preDestination;
        std::string destination;
        std::string searchContent;
    };
    // This is the company's place in the fixed order. It serves as the row only as long as the
    // reply lacks no earlier company and repeats none.
    const int princess = static_cast<int>(home()->getImageIndexWithName("公主邮轮"));
    // A route searches for its own name, since its destination is the catch-all "全部"; a company
    // searches for the destination. That is why searchContent equals preDestination in the first
    // case and destination in the second.
    const Case cases[] = {
        {{RVHomeVC::kRouteSection, 3}, "加勒比航线", "全部", "加勒比航线"},
        {{RVHomeVC::kCompanySection, princess}, "邮轮公司", "公主邮轮", "公主邮轮"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination + " " + c.preDestination);
        // What a sheet of the previous list left in the shared query is not carried over.
        home()->service->listPageModel.orderBy = 5;
        // Forgets the requests of the launch and of the previous case, so that searches[0] below
        // belongs to the list opened now.
        server().clearRequests();
        tapItem(c.item);
        auto list = listOnTab(0);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->service, home()->service);
        EXPECT_TRUE(list->hidesBottomBarWhenPushed());
        EXPECT_FALSE(navigationOfTab(0)->isNavigationBarHidden());
        EXPECT_EQ(list->GAStr, "启动页->首页->" + c.destination + "列表页");
        const auto& query = home()->service->listPageModel;
        EXPECT_EQ(query.travelClassID, "238");
        EXPECT_EQ(query.preDestination, c.preDestination);
        EXPECT_EQ(query.destination, c.destination);
        // The 5 written above is gone: opening a list starts from a new query with the default
        // order 1.
        EXPECT_EQ(query.orderBy, 1u);
        EXPECT_FALSE(query.isSearch);
        EXPECT_FALSE(query.isProductSearch);

        const auto searches = requestsTo(kSearchAction);
        ASSERT_FALSE(searches.empty());
        EXPECT_EQ(searches[0].value("SearchContent", ""), c.searchContent);
        EXPECT_EQ(searches[0].value("TravelClassID", ""), "238");

        // Returns to the home screen, which the next case needs for its tap. The navigation bar
        // shown for the list must be hidden again by then.
        goBack(0);
        EXPECT_EQ(navigationOfTab(0)->topViewController(), home());
        EXPECT_TRUE(navigationOfTab(0)->isNavigationBarHidden());
    }
}

}  // namespace
}  // namespace ravo::test
