// The list page's title, bottom bar and sheets, the price comparison with its one-time hint,
// and what stays behind when the page goes.
#include <string>
#include <vector>

#include "ListPageTest.h"
#include "api/RVHomeService.h"
#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "home/ListPageTexts.h"
#include "home/RVDestinationPicker.h"
#include "home/RVListPagePicker.h"
#include "home/RVListPageSortPicker.h"
#include "home/RVListPageVC.h"
#include "kit/BarButtonItem.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "kit/Window.h"
#include "parts/RVListPageCell.h"
#include "sdk/EventHooks.h"
#include "support/UiDriver.h"
#include "sys/NotificationCenter.h"
#include "sys/UserDefaults.h"

namespace ravo::test {
namespace {

// Drives the list page through its visible buttons and checks the outcome in four places: the
// page's own state, the shared query, the search requests that reached the server, and the
// recorded analytics events.
class ListPageBarTest : public ListPageTest {
protected:
    void SetUp() override {
        ListPageTest::SetUp();
        // Events from earlier tests are dropped before recording starts, because eventNames
        // returns whatever has been recorded and the tests compare the complete list.
        sdk::EventHooks::reset();
        sdk::EventHooks::setRecording(true);
    }

    // Has to run before openList when a test taps on an outbound page; otherwise the full-screen
    // hint appears there and receives the taps.
    void seenHint() { sys::UserDefaults::standard().setBool("vurevEverLaunched", true); }

    // A tap on the dimmed backdrop above a sheet.
    void tapBackdrop() { ui::tapAt({kit::Screen::bounds().midX(), 100}); }

    // A reload adds three requests, so tests take this count once the page is open and then expect
    // either the same number or three more.
    std::size_t searchCount() { return searches().size(); }

    // Settles first so that the loaded rows have their cells. The result is null when the first
    // row is missing or of another type, and the callers use it unchecked.
    std::shared_ptr<kit::Label> firstRowStartCity(RVListPageVC& page) {
        settle();
        auto cell =
            std::dynamic_pointer_cast<RVListPageCell>(page.tableViewAll->cellForRowAtIndexPath({0, 0}));
        return cell ? cell->lblStartCity.lock() : nullptr;
    }

    // Checks along the way that each event belongs to this page. An event without a name counts as
    // an empty text, so it still shows up as a difference in the list.
    std::vector<std::string> eventNames() {
        std::vector<std::string> names;
        for (const auto& event : sdk::EventHooks::events()) {
            EXPECT_EQ(event.screenName, "线路列表页");
            names.push_back(event.name.value_or(""));
        }
        return names;
    }

    // The full-screen picture of the price-compare hint, when it is on the window.
    std::shared_ptr<kit::View> hint() {
        // The hint is recognised by the start of its picture's resource name, which leaves room
        // for differently named variants. The result is null when it is not on the window.
        return ui::findView(window, [](const kit::View& view) {
            auto* image = dynamic_cast<const kit::ImageView*>(&view);
            return image && image->image() && image->image()->resourceName().starts_with("bg_vurev");
        });
    }
};

TEST_F(ListPageBarTest, TitleBreadcrumbAndDestinationButtonFollowTheQuery) {
    auto page = openList(cruiseQuery());
    EXPECT_EQ(page->lblTitle->text(), "歌诗达邮轮");
    EXPECT_EQ(page->GAStr, "首页->歌诗达邮轮列表页");
    EXPECT_EQ(page->btnAll.lock()->titleForState(kit::ControlState::Normal), "邮轮航线");
    EXPECT_EQ(sdk::EventHooks::viewNames().back(), "首页->歌诗达邮轮列表页");
    EXPECT_EQ(page->navigationItem()->rightBarButtonItem(), nullptr);

    navigation->popViewController(false);
    RVListPgeModel whole = cruiseQuery();
    // With "全部" the title must not show that word but "邮轮公司".
    whole.destination = "全部";
    page = openList(whole);
    EXPECT_EQ(page->lblTitle->text(), "邮轮公司");

    navigation->popViewController(false);
    // The second argument replaces "首页" as the first part of the breadcrumb.
    page = openList(searchQuery("三亚"), "搜索");
    EXPECT_EQ(page->GAStr, "搜索->搜索列表页");
    EXPECT_TRUE(page->btnAll.lock()->isHidden());
    // With the destination button hidden, the filter button widens to half of the screen.
    EXPECT_EQ(page->btnSearch.lock()->frame().width(), kit::Screen::applicationFrame().width() / 2);
}

TEST_F(ListPageBarTest, TravelClassTexts) {
    // "01" tells the two lookups apart: the class name reads the id as a number and finds "出境游",
    // while the button title compares the text and finds nothing. Ids such as "5" have a button
    // title but no class name.
    const std::vector<
        std::tuple<std::optional<std::string>, std::optional<std::string>, std::optional<std::string>>>
        cases = {{"0", "搜索", std::nullopt},          {"1", "出境游", "出境目的地"},
                 {"2", "国内游", "国内目的地"},        {"3", "周边游", "周边目的地"},
                 {"4", "当地游", "当地目的地"},        {"5", std::nullopt, "免签目的地"},
                 {"6", std::nullopt, "周末目的地"},    {"238", "邮轮", "邮轮航线"},
                 {"9896", std::nullopt, "海岛目的地"}, {"01", "出境游", std::nullopt},
                 {"7", std::nullopt, std::nullopt}};
    for (const auto& [id, name, button] : cases) {
        SCOPED_TRACE(*id);
        EXPECT_EQ(travelClassName(id), name);
        EXPECT_EQ(destinationButtonTitle(id), button);
    }
}

TEST_F(ListPageBarTest, TheFilterReloadsOnlyWhenConfirmedAndKeepsChoicesClosedByTheBackdrop) {
    auto page = openList(cruiseQuery());
    // Taken after the page has opened, so the requests of the first load do not count.
    const std::size_t before = searchCount();
    ASSERT_TRUE(ui::tapText("筛选"));
    EXPECT_TRUE(page->listPagePicker->showState);
    EXPECT_EQ(page->btnSearch.lock()->titleColorForState(kit::ControlState::Normal),
              ColorRGBWithString("#3ba5cc"));
    ASSERT_TRUE(ui::tapText("3-5天"));
    // A choice goes into the query at once, before it is confirmed. That is why closing by the
    // backdrop keeps it without sending anything.
    EXPECT_EQ(service->listPageModel.dayRangeID, 2u);

    // Closing this way must also give the button its grey title colour back.
    tapBackdrop();
    settleRequests();
    EXPECT_FALSE(page->listPagePicker->showState);
    EXPECT_EQ(searchCount(), before);
    EXPECT_EQ(service->listPageModel.dayRangeID, 2u);
    EXPECT_EQ(page->btnSearch.lock()->titleColorForState(kit::ControlState::Normal),
              ColorRGBWithString("#666666"));

    ASSERT_TRUE(ui::tapText("筛选"));
    ASSERT_TRUE(ui::tapText("确定"));
    settleRequests();
    // Nothing was chosen in this second showing, so the day range sent is the one kept from the
    // first.
    ASSERT_EQ(searchCount(), before + 3);
    EXPECT_EQ(searches().back()["DayRangeID"], "2");
    // The sheet was opened twice and confirmed once, and exactly two filter events are expected.
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"线路列表页_精准查找", "线路列表页_精准查找"}));
}

TEST_F(ListPageBarTest, TheSortReloadsOnAChoiceAndReportsItsEvent) {
    auto page = openList(cruiseQuery());
    const std::size_t before = searchCount();
    ASSERT_TRUE(ui::tapText("排序"));
    // Unlike the filter, the sort has no confirm step: a choice closes the sheet and reloads
    // straight away.
    ASSERT_TRUE(ui::tapText("价格从高到低"));
    settleRequests();
    EXPECT_FALSE(page->listSortPicker->showState);
    ASSERT_EQ(searchCount(), before + 3);
    EXPECT_EQ(searches().back()["OrderBy"], "5");

    // Opened again and closed by the backdrop, the sheet must not reload, so the count stays at
    // the three requests of the choice above.
    ASSERT_TRUE(ui::tapText("排序"));
    tapBackdrop();
    settleRequests();
    EXPECT_EQ(searchCount(), before + 3);
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"线路列表页_价格排序", "线路列表页_推荐排序"}));
}

TEST_F(ListPageBarTest, ADestinationChoiceReloadsRetitlesAndExtendsTheBreadcrumb) {
    seenHint();
    auto page = openList(outboundQuery("日韩", "东京"));
    const std::size_t before = searchCount();
    ASSERT_TRUE(ui::tapText("出境目的地"));
    ASSERT_TRUE(page->destinationPicker->showState);
    // The picked entry becomes both the destination and the search text, and the search text is
    // what the reload sends as SearchContent.
    ASSERT_TRUE(ui::tapText("首尔"));
    settleRequests();
    EXPECT_FALSE(page->destinationPicker->showState);
    EXPECT_EQ(service->listPageModel.destination, "首尔");
    EXPECT_EQ(service->listPageModel.searchStr, "首尔");
    ASSERT_EQ(searchCount(), before + 3);
    EXPECT_EQ(searches().back()["SearchContent"], "首尔");
    EXPECT_EQ(page->lblTitle->text(), "首尔");
    // The new destination is appended to the breadcrumb; the earlier "东京" step stays.
    EXPECT_EQ(page->GAStr, "首页->东京列表页->首尔列表页");

    // Closed by its own button: no choice, the search text goes, nothing reloads.
    ASSERT_TRUE(ui::tapText("出境目的地"));
    ASSERT_TRUE(ui::tapText("出境目的地"));
    settleRequests();
    EXPECT_FALSE(page->destinationPicker->showState);
    EXPECT_FALSE(service->listPageModel.searchStr.has_value());
    EXPECT_EQ(searchCount(), before + 3);
}

TEST_F(ListPageBarTest, OneSheetAtATime) {
    auto page = openList(cruiseQuery());
    const std::size_t before = searchCount();
    ASSERT_TRUE(ui::tapText("筛选"));
    // Opening another sheet closes the current one. That counts as leaving without confirming, so
    // the request count at the end must be unchanged.
    ASSERT_TRUE(ui::tapText("排序"));
    EXPECT_FALSE(page->listPagePicker->showState);
    EXPECT_TRUE(page->listSortPicker->showState);
    ASSERT_TRUE(ui::tapText("邮轮航线"));
    EXPECT_FALSE(page->listSortPicker->showState);
    EXPECT_TRUE(page->destinationPicker->showState);
    settleRequests();
    EXPECT_EQ(searchCount(), before);
}

TEST_F(ListPageBarTest, ThePriceComparisonSwitchesToAllStartCitiesForGood) {
    seenHint();
    RVListPgeModel query = outboundQuery();
    // RVCity{} is assigned first because the city is optional and must hold a value before its ID
    // can be set.
    query.city = RVCity{};
    query.city->ID = 5;
    auto page = openList(query);
    EXPECT_EQ(searches().back()["StartCity"], "5");
    auto item = page->navigationItem()->rightBarButtonItem();
    ASSERT_NE(item, nullptr);
    // With a single start city the rows do not show it; the label appears once the list covers all
    // cities.
    EXPECT_TRUE(firstRowStartCity(*page)->isHidden());

    ASSERT_TRUE(ui::tap(page->rightBtn));
    // The comparison removes its own button, marks the page as nationwide and changes the order.
    // The searches then send start city 0 in place of the query's 5.
    settleRequests();
    EXPECT_EQ(page->navigationItem()->rightBarButtonItem(), nullptr);
    EXPECT_TRUE(page->isNationwide);
    EXPECT_EQ(service->listPageModel.orderBy, 2u);
    const auto sent = searches();
    EXPECT_EQ(sent.back()["StartCity"], "0");
    EXPECT_EQ(sent.back()["OrderBy"], "2");
    // Looks at the first event, since the tap on the bar button is the first action after the page
    // opened.
    EXPECT_EQ(eventNames().front(), "线路列表页_比价");
    auto startCity = firstRowStartCity(*page);
    EXPECT_FALSE(startCity->isHidden());
    EXPECT_EQ(startCity->text(), page->arrayWithAll.front().StartCity);

    // A later destination choice reloads without bringing the bar button back.
    ASSERT_TRUE(ui::tapText("出境目的地"));
    ASSERT_TRUE(ui::tapText("首尔"));
    settleRequests();
    EXPECT_EQ(searches().back()["SearchContent"], "首尔");
    EXPECT_EQ(page->navigationItem()->rightBarButtonItem(), nullptr);
}

TEST_F(ListPageBarTest, TheHintShowsOnceAcrossOpeningsAndOnlyForTheExactClassOne) {
    // The hint flag has not been set here, so the first outbound page shows the picture and a tap
    // on it takes it away.
    openList(outboundQuery());
    auto shown = hint();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->frame(), kit::Screen::bounds());
    ASSERT_TRUE(ui::tap(shown));
    EXPECT_FALSE(hint());

    navigation->popViewController(false);
    openList(outboundQuery());
    // The second page is a new object, so what keeps the hint away is the stored flag and not
    // state in the page.
    EXPECT_FALSE(hint());
    EXPECT_TRUE(sys::UserDefaults::standard().boolForKey("vurevEverLaunched"));
    EXPECT_FALSE(sys::UserDefaults::standard().boolForKey("vurevFirstLaunch"));
}

TEST_F(ListPageBarTest, TheBarButtonTakesTheClassAsANumberButTheHintOnlyAsText) {
    // Both texts read as the number 1 but differ from the text "1", so they bring up the bar
    // button and not the hint.
    for (const char* travelClass : {" 1", "01"}) {
        SCOPED_TRACE(travelClass);
        RVListPgeModel query = outboundQuery();
        query.travelClassID = travelClass;
        auto page = openList(query);
        EXPECT_NE(page->navigationItem()->rightBarButtonItem(), nullptr);
        EXPECT_FALSE(hint());
        navigation->popViewController(false);
    }
    // Pages that do not qualify must not use up the hint: the flag is not even written, so a later
    // page of class "1" can still show it.
    EXPECT_FALSE(sys::UserDefaults::standard().hasKey("vurevEverLaunched"));

    // Class 1 alone is not enough: without a destination neither the button nor the hint appears.
    RVListPgeModel noDestination;
    noDestination.travelClassID = "1";
    auto page = openList(noDestination);
    EXPECT_EQ(page->navigationItem()->rightBarButtonItem(), nullptr);
    EXPECT_FALSE(hint());
}

TEST_F(ListPageBarTest, LeavingThePageTakesItsSheetsOffTheWindow) {
    auto& notifications = sys::NotificationCenter::defaultCenter();
    // Views and observers are compared with these starting counts, so those that exist before the
    // page opens do no harm. Three rounds would make anything left behind add up.
    const std::size_t windowViews = window->subviews().size();
    const std::size_t groupsObservers = notifications.observerCount("listPageCityListLoadSuccess");
    const std::size_t filterObservers = notifications.observerCount("listPagePickertLoadSuccess");
    for (int round = 0; round < 3; ++round) {
        auto page = openList(cruiseQuery());
        ASSERT_TRUE(ui::tapText("筛选"));
        // The page puts three views on the window, matching its destination, filter and sort
        // sheets.
        EXPECT_EQ(window->subviews().size(), windowViews + 3);
        EXPECT_EQ(notifications.observerCount("listPagePickertLoadSuccess"), filterObservers + 1);
        navigation->popViewController(false);
        // The local pointer is an owner too. The page can go only when both the navigation stack
        // and this pointer have let go of it.
        page.reset();
        settle();
    }
    EXPECT_EQ(window->subviews().size(), windowViews);
    EXPECT_EQ(notifications.observerCount("listPageCityListLoadSuccess"), groupsObservers);
    EXPECT_EQ(notifications.observerCount("listPagePickertLoadSuccess"), filterObservers);
    // Posts to observers that should be gone. One left behind would be called for a sheet that no
    // longer exists.
    notifications.post("listPageCityListLoadSuccess");
    notifications.post("listPagePickertLoadSuccess");
}

}  // namespace
}  // namespace ravo::test
