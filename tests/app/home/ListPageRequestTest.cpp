// The product request built from the query, paging, and what failures and an offline network do.
#include <functional>
#include <string>
#include <vector>

#include "ListPageTest.h"
#include "api/RVHomeService.h"
#include "home/RVListPageVC.h"
#include "kit/NavigationController.h"
#include "kit/RefreshView.h"
#include "kit/SegmentedControl.h"
#include "kit/TableView.h"
#include "parts/LoadingView.h"
#include "parts/RVLoadingFailedView.h"
#include "parts/ViewControllerHUD.h"
#include "support/UiDriver.h"
#include "sys/Reachability.h"

namespace ravo::test {
namespace {

using nlohmann::json;

// Drives the product list page against a test server and checks both the requests it sends and the
// state the replies leave behind. Opening the list already sends the first requests, so faults are
// injected before openList(), and the tests then read the recorded requests together with the
// page's arrays, page counters and views. The server's record grows through a test, so a test that
// wants only the requests of one pull or retry clears it first or compares counts. Views and time
// move on only through the settle and advance helpers, which is why checks follow them.
class ListPageRequestTest : public ListPageTest {
protected:
    // Pulls the footer of a table: its content at the end, then pushed up.
    void pullFooter(const std::shared_ptr<kit::TableView>& table) {
        // Starting from the maximum offset makes the push of 200 go past the last row and reach
        // the footer; from further up it would only scroll the rows.
        table->setContentOffset(table->maximumContentOffset());
        ui::pull(table, -200);
    }

    // Looks at the direct subviews of the page's view only. An overlay that is still attached but
    // hidden, or faded to an alpha of 0, counts as gone.
    bool loadingShown(RVListPageVC& page) {
        for (const auto& subview : page.view()->subviews()) {
            if (kit::isKindOf<LoadingView>(subview.get()) && !subview->isHidden() && subview->alpha() > 0)
                return true;
        }
        return false;
    }
};

// Only the first of the three searches is compared, the one for the all tab. The text cases run in
// order of precedence: keyword, search text, group name when the destination is "全部", destination,
// and last a single blank.
TEST_F(ListPageRequestTest, TheSearchCarriesTheQuery) {
    // `edit` runs after the class has been set to "3", so a case may replace it, as the last one
    // does with "4". The three strings after it are what the search must carry.
    struct Case {
        const char* name;
        std::function<void(RVListPgeModel&)> edit;
        const char* searchContent;
        const char* goDate;
        const char* orderBy;
    };
    // The date cases show the conversion: "2015年6月18日   星期四" becomes "2015-06-18", with the month
    // padded and the weekday dropped, "2015年6月" becomes "2015-06", and "不限" leaves the field
    // empty.
    const std::vector<Case> cases = {
        {"keyword first",
         [](RVListPgeModel& q) {
             // Both texts are set on purpose: with only one of them the case could not show that
             // the keyword wins.
             q.searchKeyword = "三亚";
             q.searchStr = "厦门";
         },
         "三亚", "", "1"},
        {"search text next", [](RVListPgeModel& q) { q.searchStr = "厦门"; }, "厦门", "", "1"},
        {"group for a whole route",
         [](RVListPgeModel& q) {
             // "全部" is a choice within a group and not a place to search for, so the group's name
             // "江南" has to be sent in its stead.
             q.preDestination = "江南";
             q.destination = "全部";
         },
         "江南", "", "1"},
        {"destination otherwise", [](RVListPgeModel& q) { q.destination = "乌镇"; }, "乌镇", "", "1"},
        {"one blank for nothing", [](RVListPgeModel&) {}, " ", "", "1"},
        {"a day", [](RVListPgeModel& q) { q.goDateCondition = "2015年6月18日   星期四"; }, " ", "2015-06-18",
         "1"},
        {"a month", [](RVListPgeModel& q) { q.goDateCondition = "2015年6月"; }, " ", "2015-06", "1"},
        {"no limit", [](RVListPgeModel& q) { q.goDateCondition = "不限"; }, " ", "", "1"},
        {"local tours by price", [](RVListPgeModel& q) { q.travelClassID = "4"; }, " ", "", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second case would find six searches instead of three, and sent[0] would
        // still be the first case's.
        server().clearRequests();
        RVListPgeModel query;
        query.travelClassID = "3";
        c.edit(query);
        openList(query);
        const auto sent = searches();
        ASSERT_EQ(sent.size(), 3u);
        EXPECT_EQ(sent[0]["SearchContent"], c.searchContent);
        // The default makes a search without the date field equal to one with an empty date, so
        // both pass where no date is expected.
        EXPECT_EQ(sent[0].value("GoDateCondition", ""), c.goDate);
        EXPECT_EQ(sent[0]["OrderBy"], c.orderBy);
        // Takes this case's list off the stack, so that the next case opens its own from the same
        // starting screen.
        navigation->popViewController(false);
        settle();
    }
}

// A destination list has to know its groups before it can search, because its search text is
// looked up in them. Hence the fixed order of groups, three searches and extension.
TEST_F(ListPageRequestTest, ADestinationListLoadsItsGroupsThenTheThreeFirstPagesThenTheExtension) {
    auto page = openList(cruiseQuery());
    std::vector<std::string> paths;
    for (const auto& request : server().requests()) paths.push_back(request.path);
    // The destination sheet asks for the groups too, as it is made.
    const std::vector<std::string> expected = {kDestinationAction, kDestinationAction, kSearchAction,
                                               kSearchAction,      kSearchAction,      kExtensionAction};
    // Only the first six requests are pinned and more may follow. The size check also keeps
    // begin() + 6 within the vector.
    ASSERT_GE(paths.size(), expected.size());
    EXPECT_EQ(std::vector(paths.begin(), paths.begin() + 6), expected);

    const auto sent = searches();
    ASSERT_EQ(sent.size(), 3u);
    // The searches go out as all, free tours, group tours, so the types run 0, 2, 1 and do not
    // follow the order of the tabs.
    EXPECT_EQ(sent[0]["QueryType"], "0");
    EXPECT_EQ(sent[1]["QueryType"], "2");
    EXPECT_EQ(sent[2]["QueryType"], "1");
    for (const auto& search : sent) {
        EXPECT_EQ(search["SearchContent"], "歌诗达邮轮");  // the entry's keyword, found in the groups
        EXPECT_EQ(search["TravelClassID"], "238");
        // This is a page number and not a row offset: with 15 rows a page, the next pull sends
        // "2", not "16".
        EXPECT_EQ(search["StartIndex"], "1");
        EXPECT_EQ(search["Count"], "15");
        EXPECT_EQ(search["ProductTypeCondition"], "0");
        EXPECT_EQ(search["ReqImageSize"], json::array({"340*308"}));
        EXPECT_EQ(search["StartCity"], "0");
    }
    // The text found in the groups is also written back to the service's query, and the extension
    // request below carries the same text.
    EXPECT_EQ(service->listPageModel.searchStr, "歌诗达邮轮");
    ASSERT_TRUE(service->listPageCityList.has_value());
    EXPECT_EQ(service->listPageCityList->size(), 6u);
    ASSERT_EQ(requestsTo(kExtensionAction).size(), 1u);
    EXPECT_EQ(requestsTo(kExtensionAction)[0]["SearchContent"], "歌诗达邮轮");
    EXPECT_EQ(page->arrayWithAll.size(), 4u);
}

// The text is already in the query, so the page need not wait for groups: one groups request is
// seen here, against two for a destination list. The destination classes are filled in by the end
// all the same.
TEST_F(ListPageRequestTest, ASearchSendsItsFirstPagesAtOnceAndNeverAsksForDestinationGroups) {
    openList(searchQuery("三亚"));
    EXPECT_EQ(requestsTo(kDestinationAction).size(), 1u);  // the destination sheet's own
    ASSERT_EQ(searches().size(), 3u);
    EXPECT_EQ(searches()[0]["SearchContent"], "三亚");
    EXPECT_EQ(searches()[0]["TravelClassID"], "0");
    EXPECT_EQ(requestsTo(kExtensionAction).size(), 1u);
    EXPECT_TRUE(service->listPageModel.arrWithDestinationClass.has_value());
}

// The 20 products make a full page of 15, a second page of 5 and an empty third, so the two pulls
// cover a short page and an empty one.
TEST_F(ListPageRequestTest, PullingUpAppendsTheNextPageAndNeverStops) {
    RVListPgeModel query = cruiseQuery();
    query.destination = "全部";  // the whole cruise group: 20 products
    auto page = openList(query);
    ASSERT_EQ(page->arrayWithAll.size(), 15u);
    // Each tab has its own counter, which holds the next page to ask for: 2 once the first page is
    // in.
    EXPECT_EQ(page->pageAll, 2);
    EXPECT_EQ(page->pageGroupTourist, 2);
    EXPECT_EQ(page->pageBicycleTourism, 2);

    server().clearRequests();
    pullFooter(page->tableViewAll);
    settleRequests();
    // A pull asks for its own tab alone, not for all three as the first load does.
    ASSERT_EQ(searches().size(), 1u);
    EXPECT_EQ(searches()[0]["StartIndex"], "2");
    EXPECT_EQ(searches()[0]["QueryType"], "0");
    EXPECT_EQ(page->arrayWithAll.size(), 20u);
    // Index 15 is the first row of the second page, so this shows that the new rows were added
    // after the old ones.
    EXPECT_EQ(page->arrayWithAll[15].ID, "10016");
    EXPECT_EQ(page->pageAll, 3);
    EXPECT_EQ(page->tableViewAll->numberOfRowsInSection(0), 20);

    // An empty page appends nothing, still moves the counter, and the footer pulls again.
    server().clearRequests();
    pullFooter(page->tableViewAll);
    settleRequests();
    ASSERT_EQ(searches().size(), 1u);
    EXPECT_EQ(searches()[0]["StartIndex"], "3");
    EXPECT_EQ(page->arrayWithAll.size(), 20u);
    EXPECT_EQ(page->pageAll, 4);
    EXPECT_FALSE(page->footer->isRefreshing());
}

// The list is first grown to 20 rows, so that falling back to 15 rows and to a next page of 2
// proves a replacement.
TEST_F(ListPageRequestTest, PullingDownReplacesTheRowsAndRestartsTheCounter) {
    RVListPgeModel query = cruiseQuery();
    query.destination = "全部";
    auto page = openList(query);
    pullFooter(page->tableViewAll);
    settleRequests();
    ASSERT_EQ(page->arrayWithAll.size(), 20u);

    server().clearRequests();
    // The footer pull left the table at its end. It has to be back at its resting offset, which is
    // minus the top inset, or the pull down would only scroll the rows.
    page->tableViewAll->setContentOffset({0, -RVListPageVC::kTopInset});
    ui::pull(page->tableViewAll, 150);
    settleRequests();
    ASSERT_EQ(searches().size(), 1u);
    EXPECT_EQ(searches()[0]["StartIndex"], "1");
    EXPECT_EQ(page->arrayWithAll.size(), 15u);
    EXPECT_EQ(page->pageAll, 2);
    EXPECT_EQ(page->tableViewAll->contentOffset().y, -RVListPageVC::kTopInset);
}

TEST_F(ListPageRequestTest, AFailedDestinationRequestSendsNoSearchAndANextPageThenStartsAtZero) {
    // Covers both groups requests of a destination list, the sheet's and the page's own, so the
    // page gets no groups from either.
    server().inject(kDestinationAction, devserver::Fault::httpStatus(500), 1, 2);
    auto page = openList(cruiseQuery());
    EXPECT_TRUE(searches().empty());
    EXPECT_FALSE(loadingShown(*page));
    EXPECT_TRUE(ui::alerts().empty());

    pullFooter(page->tableViewAll);
    settleRequests();
    ASSERT_EQ(searches().size(), 1u);
    // No first page came in, so the counter is still at its starting value of 0, and the pull
    // sends that.
    EXPECT_EQ(searches()[0]["StartIndex"], "0");
}

// A failed first page is no empty list: no "暂无相关信息", no table with its pull-up line, but the
// retry view, whose tap loads the page again.
TEST_F(ListPageRequestTest, AFailedFirstPageShowsTheRetryViewAndATapLoadsAgain) {
    server().inject(kSearchAction, devserver::Fault::httpStatus(500), 1, 0);
    auto page = openList(searchQuery("三亚"));
    // An error status does not hold up the queue: all three searches still go out, unlike after
    // the dropped connection in the next test.
    EXPECT_EQ(searches().size(), 3u);
    EXPECT_TRUE(ui::alerts().empty());
    EXPECT_FALSE(loadingShown(*page));
    EXPECT_TRUE(page->arrayWithAll.empty());
    EXPECT_EQ(page->pageAll, 0);
    EXPECT_TRUE(page->tableViewAll->isHidden());
    // The label may never have been made, so a missing one passes as well as a hidden one.
    auto noMessage = page->view()->viewWithTag(kNoMessageTag);
    EXPECT_TRUE(!noMessage || noMessage->isHidden());
    auto retry = ui::findView(page->view(), [](const kit::View& view) { return kit::isKindOf<RVLoadingFailedView>(&view); });
    ASSERT_TRUE(retry);

    // With the fault gone the retry can succeed, and the tap alone has to bring back both the rows
    // and the table.
    server().clearFaults();
    ASSERT_TRUE(ui::tap(retry));
    settleRequests();
    settle();
    EXPECT_FALSE(page->arrayWithAll.empty());
    EXPECT_FALSE(page->tableViewAll->isHidden());
}

// A first page whose connection drops takes the requests queued behind it along (the other tabs'
// first pages, the search extension): the retry asks them all again, and the tabs come back.
TEST_F(ListPageRequestTest, TheRetryOfALostFirstPageAsksWhatTheFirstLoadAsked) {
    server().inject(kSearchAction, devserver::Fault::dropBeforeAnyByte());
    auto page = openList(searchQuery("上海"));
    auto retry = page->view()->viewWithTag(RVLoadingFailedView::kTag);
    ASSERT_TRUE(retry);
    EXPECT_TRUE(page->arrayWithGroupTourist.empty());
    EXPECT_TRUE(page->arrayWithBicycleTourism.empty());
    EXPECT_TRUE(page->segmentType->isHidden());

    // Drops the record of the first load, so that the types collected below are the retry's alone
    // and must again run 0, 2, 1.
    server().clearRequests();
    ASSERT_TRUE(ui::tap(retry));
    settleRequests();
    settle();
    std::vector<std::string> types;
    for (const auto& search : searches()) types.push_back(search["QueryType"].get<std::string>());
    EXPECT_EQ(types, (std::vector<std::string>{"0", "2", "1"}));
    EXPECT_EQ(requestsTo(kExtensionAction).size(), 1u);
    EXPECT_TRUE(service->listPageModel.arrWithDestinationClass.has_value());
    EXPECT_FALSE(page->arrayWithGroupTourist.empty());
    EXPECT_FALSE(page->arrayWithBicycleTourism.empty());
    EXPECT_FALSE(page->segmentType->isHidden());
    EXPECT_FALSE(page->tableViewAll->isHidden());
}

// One failed request among the three: the other tabs' replies leave nothing over the retry view
// of a failed all tab, and a failure elsewhere shows no retry view at all.
TEST_F(ListPageRequestTest, OneFailedRequestLeavesTheRetryViewAlone) {
    // Searches go out as all, free tours, group tours, so round 1 fails the all tab, round 2 the
    // free tours and round 3 the group tours.
    for (int failing = 1; failing <= 3; ++failing) {
        SCOPED_TRACE(failing);
        navigation->popToRootViewController(false);
        settle();
        server().clearFaults();
        server().inject(kSearchAction, devserver::Fault::httpStatus(500), failing, 1);
        // The record is kept across the rounds, so each round counts its searches as a difference.
        const auto before = searches().size();
        auto page = openList(outboundQuery());
        ASSERT_EQ(searches().size() - before, 3u);
        settle();
        auto retry = page->view()->viewWithTag(RVLoadingFailedView::kTag);
        // This query does have products, so an empty all tab means that its own search failed.
        // Only then may the retry view be there, and only then do the checks after the `continue`
        // apply.
        const bool allFailed = page->arrayWithAll.empty();
        EXPECT_EQ(retry != nullptr, allFailed);
        if (!allFailed) continue;
        EXPECT_TRUE(page->tableViewAll->isHidden());
        auto noMessage = page->view()->viewWithTag(kNoMessageTag);
        EXPECT_TRUE(!noMessage || noMessage->isHidden());
        EXPECT_EQ(ui::findShownLabel("上拉加载更多"), nullptr);
        EXPECT_EQ(ui::findShownLabel("暂无相关信息"), nullptr);
        EXPECT_NE(ui::findShownLabel(RVLoadingFailedView::kHint), nullptr);
    }
}

TEST_F(ListPageRequestTest, PullingTheAllTabOfASearchLeavesNoLoadingOverlayBehind) {
    auto page = openList(searchQuery("上海"));
    ASSERT_FALSE(loadingShown(*page));
    page->tableViewAll->setContentOffset({0, -RVListPageVC::kTopInset});
    ui::pull(page->tableViewAll, 200);
    // Shows that the overlay really came up; otherwise the check after the reply would pass
    // without testing anything.
    EXPECT_TRUE(loadingShown(*page));
    settleRequests();
    // loadingShown() counts an overlay until its alpha reaches 0, so time has to move on after the
    // reply before it can be gone.
    advance(kOverlayCycle);
    EXPECT_FALSE(loadingShown(*page));
    // Nothing covers the rows: a tap opens a product.
    settle();
    ASSERT_TRUE(ui::tap(page->tableViewAll->cellForRowAtIndexPath({0, 0})));
    settle();
    EXPECT_NE(navigation->topViewController(), page);
}

TEST_F(ListPageRequestTest, OfflineTheListStillAsksAndShowsNoAlert) {
    // The override is static state that outlives the page, so it is put back before the checks. It
    // changes what Reachability reports, while the test server goes on answering, which is why
    // rows still arrive.
    sys::Reachability::setOverride(false);
    auto page = openList(outboundQuery());
    sys::Reachability::setOverride(true);
    EXPECT_EQ(searches().size(), 3u);
    EXPECT_TRUE(ui::alerts().empty());
    EXPECT_FALSE(page->arrayWithAll.empty());
}

}  // namespace
}  // namespace ravo::test
