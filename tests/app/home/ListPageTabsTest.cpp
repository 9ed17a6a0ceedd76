// The tab control over the pager: when it shows, how it and the pager keep in step, the empty
// state, and pull views whose requests overlap.
#include "ListPageTest.h"
#include "devserver/DevServer.h"
#include "home/RVListPageVC.h"
#include "kit/Label.h"
#include "kit/RefreshView.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "kit/SegmentedControl.h"
#include "kit/TableView.h"
#include "parts/ViewControllerHUD.h"
#include "support/UiDriver.h"
#include "sys/UserDefaults.h"

namespace ravo::test {
namespace {

// Checks the tab control and the pager beneath it, which have to agree on the page shown. Whether
// the tabs appear depends on the results: both group tours and free tours must have products, and
// the query must not be a search by product number. The tests open a list, tap a tab, move the
// pager or refresh, then compare the selected segment with the pager's offset, where tab n stands
// at n times the screen width.
class ListPageTabsTest : public ListPageTest {
protected:
    void SetUp() override {
        ListPageTest::SetUp();
        // The price-compare hint was seen before: it covers nothing here.
        sys::UserDefaults::standard().setBool("vurevEverLaunched", true);
    }

    // Taps a point in the window and not the control itself, so a view lying over the tabs makes
    // this return false. On a tab that is already selected it returns true either way.
    static bool tapTab(RVListPageVC& page, int index) {
        const kit::Rect segment = page.segmentType->rectForSegment(index);
        const kit::Point centre = page.segmentType->convertPoint({segment.midX(), segment.midY()}, nullptr);
        ui::tapAt(centre);
        return page.segmentType->selectedSegmentIndex() == index;
    }

    static double width() { return kit::Screen::applicationFrame().width(); }

    static bool emptyLabelShown(RVListPageVC& page) {
        for (const auto& subview : page.view()->subviews()) {
            if (subview->tag() == kNoMessageTag && !subview->isHidden()) return true;
        }
        return false;
    }
};

TEST_F(ListPageTabsTest, BothProductTypesShowTheTabsOverAThreePagePager) {
    auto page = openList(outboundQuery());
    ASSERT_FALSE(page->arrayWithGroupTourist.empty());
    ASSERT_FALSE(page->arrayWithBicycleTourism.empty());
    EXPECT_FALSE(page->segmentType->isHidden());
    auto pager = page->myScrollView.lock();
    EXPECT_EQ(pager->frame().y(), RVListPageVC::kSegmentHeight);
    // With a width of 375 the content is 1125 wide, and tab 2 rests at an offset of 750.
    EXPECT_EQ(pager->contentSize().width, 3 * width());
    EXPECT_EQ(page->tableViewGroupTourist->frame().height(), pager->frame().height());

    ASSERT_TRUE(tapTab(*page, 2));
    EXPECT_EQ(page->segmentType->selectedSegmentIndex(), 2);
    EXPECT_EQ(pager->contentOffset().x, 2 * width());
    ASSERT_TRUE(tapTab(*page, 1));
    EXPECT_EQ(pager->contentOffset().x, width());
}

TEST_F(ListPageTabsTest, ThePagerComingToRestSelectsItsTab) {
    auto page = openList(outboundQuery());
    auto pager = page->myScrollView.lock();
    ui::drag({300, 400}, {-150, 0});
    // The drag stops short of a full page, so time has to pass until the pager has come to rest on
    // the next one; the tab follows then.
    advance(kit::ScrollView::kSettleDuration);
    EXPECT_EQ(pager->contentOffset().x, width());
    EXPECT_EQ(page->segmentType->selectedSegmentIndex(), 1);

    // Just under half a screen from the first page still counts as the first page.
    pager->setContentOffset({kit::Screen::bounds().width() / 2 - 1, 0});
    // Setting the offset by hand causes no deceleration, so the callback is called directly. On a
    // 375 wide screen the offset is 186.5, which still rounds to page 0.
    page->scrollViewDidEndDecelerating(*pager);
    EXPECT_EQ(page->segmentType->selectedSegmentIndex(), 0);
}

TEST_F(ListPageTabsTest, GroupToursAloneKeepTheTabsHiddenAndTheFirstPageOnly) {
    auto page = openList(cruiseQuery());
    ASSERT_FALSE(page->arrayWithGroupTourist.empty());
    ASSERT_TRUE(page->arrayWithBicycleTourism.empty());
    EXPECT_TRUE(page->segmentType->isHidden());
    EXPECT_EQ(page->segmentType->selectedSegmentIndex(), 0);
    EXPECT_FALSE(page->isReset);
    auto pager = page->myScrollView.lock();
    EXPECT_EQ(pager->contentOffset().x, 0);
    EXPECT_EQ(pager->frame().y(), 0);
    // With one page of content there is nothing to swipe to, so the empty free tour table cannot
    // be reached.
    EXPECT_EQ(pager->contentSize().width, width());
    EXPECT_FALSE(emptyLabelShown(*page));
}

// On "跟团游", a refresh finds group tours only: the tabs hide and the first page shows; when both
// types come back, the tabs return on "全部" over the first page.
TEST_F(ListPageTabsTest, ForcedFirstTabMovesThePagerToTheFirstPage) {
    auto page = openList(outboundQuery());
    auto pager = page->myScrollView.lock();
    // Starting from the second tab matters: from the first, a pager that was never moved back
    // would pass unnoticed.
    ASSERT_TRUE(tapTab(*page, 1));
    ASSERT_EQ(pager->contentOffset().x, width());

    // A refresh searches all, free tours, then group tours: the second finds nothing.
    server().inject(kSearchAction, devserver::Fault::replacePayload(R"({"ProductList":[],"Total":"0"})"), 2);
    page->refresh();
    settleRequests();
    ASSERT_TRUE(page->arrayWithBicycleTourism.empty());
    EXPECT_TRUE(page->segmentType->isHidden());
    EXPECT_EQ(page->segmentType->selectedSegmentIndex(), 0);
    EXPECT_EQ(pager->contentOffset().x, 0);
    // Going back to the first tab must not leave this flag set; the last tap of the test shows
    // that the tabs still move the pager.
    EXPECT_FALSE(page->isReset);

    page->refresh();
    settleRequests();
    ASSERT_FALSE(page->arrayWithBicycleTourism.empty());
    EXPECT_FALSE(page->segmentType->isHidden());
    EXPECT_EQ(page->segmentType->selectedSegmentIndex(), 0);
    EXPECT_EQ(pager->contentOffset().x, 0);
    // The next tap on a tab scrolls with its animation again.
    ASSERT_TRUE(tapTab(*page, 2));
    EXPECT_EQ(pager->contentOffset().x, 2 * width());
}

TEST_F(ListPageTabsTest, ASearchByProductNumberNeverShowsTheTabs) {
    RVListPgeModel query = searchQuery("三亚");  // a group tour and a free tour
    // The keyword stays the same and finds both types, which would otherwise show the tabs, so the
    // product number flag alone keeps them hidden.
    query.isSearch = false;
    query.isProductSearch = true;
    auto page = openList(query);
    ASSERT_FALSE(page->arrayWithGroupTourist.empty());
    ASSERT_FALSE(page->arrayWithBicycleTourism.empty());
    EXPECT_TRUE(page->segmentType->isHidden());
}

TEST_F(ListPageTabsTest, NoProductsShowTheEmptyLabelAndNoTabs) {
    auto page = openList(searchQuery("月球"));
    EXPECT_TRUE(page->arrayWithAll.empty());
    EXPECT_EQ(page->tableViewAll->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(page->segmentType->isHidden());
    EXPECT_TRUE(emptyLabelShown(*page));
    // There are no pages to move between, so the pager is locked. This is the answered but empty
    // case; a failed first page shows the retry view instead of the label.
    EXPECT_FALSE(page->myScrollView.lock()->isScrollEnabled());
    EXPECT_TRUE(ui::findShownLabel("暂无相关信息"));
}

TEST_F(ListPageTabsTest, OverlappingPullsEachEndThePullThatStartedThem) {
    auto page = openList(outboundQuery("日韩", "济州岛"));
    auto pager = page->myScrollView.lock();
    auto allTable = page->tableViewAll;
    auto groupTable = page->tableViewGroupTourist;

    // The second pull starts before any requests are settled, so the refresh of one table and the
    // next page of the other are under way together.
    ui::pull(allTable, 200);
    ASSERT_TRUE(tapTab(*page, 1));
    groupTable->setContentOffset(groupTable->maximumContentOffset());
    ui::pull(groupTable, -200);
    // The pull views are looked up inside their own tables, so each check concerns the table that
    // was pulled.
    auto header = std::dynamic_pointer_cast<kit::RefreshView>(
        ui::findView(allTable, [](const kit::View& v) { return v.className() == "RefreshHeaderView"; }));
    auto footer = std::dynamic_pointer_cast<kit::RefreshView>(
        ui::findView(groupTable, [](const kit::View& v) { return v.className() == "RefreshFooterView"; }));
    ASSERT_TRUE(header && footer);
    // Both must be running at this point, or the requests would not overlap and the checks after
    // settling would prove little.
    ASSERT_TRUE(header->isRefreshing());
    ASSERT_TRUE(footer->isRefreshing());

    settleRequests();
    EXPECT_FALSE(header->isRefreshing());
    EXPECT_FALSE(footer->isRefreshing());
    // The first load left this counter at 2 and the footer pull moves it to 3; the refresh of the
    // all tab must not set it back.
    EXPECT_EQ(page->pageGroupTourist, 3);
}

}  // namespace
}  // namespace ravo::test
