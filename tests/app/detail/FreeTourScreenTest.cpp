// The free-tour screen: its chain and keys, failures at each step, tabs that send nothing, the
// package tab's rows and heights, hotels opening, booking and share.
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "DetailTest.h"
#include "api/RVProductDetailService.h"
#include "api/RVProductService.h"
#include "booking/RVStartFlightVC.h"
#include "detail/RVFTCostCell.h"
#include "detail/RVSTHeaderView.h"
#include "detail/RVSTOtherProductCell.h"
#include "detail/RVSTProductDetailTitleCell.h"
#include "detail/RVSTProductDetailVC.h"
#include "detail/RVSTProductHotelCell.h"
#include "detail/RVSTProductIntroduceCell.h"
#include "detail/RVSTmenuView.h"
#include "foundation/ColorHelpers.h"
#include "foundation/Settings.h"
#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/PhotoBrowser.h"
#include "kit/RefreshView.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "kit/Storyboard.h"
#include "kit/TableView.h"
#include "kit/TextView.h"
#include "kit/Window.h"
#include "parts/LoadingView.h"
#include "parts/RVLoadingFailedView.h"
#include "sdk/EventHooks.h"
#include "support/UiDriver.h"

namespace ravo::test {
namespace {

using devserver::Fault;

// Opens the free-tour screen against the fixture server and checks what it sends and what its
// table shows. A fault is injected before the request it is meant for; then the screen is pushed,
// a tab selected and the rows read. The requests form a chain of detail, notice, package and
// reviews, and a failure at one step keeps the later ones from being sent. Tests that act while a
// reply is under way push the scene themselves, because the opening helper waits for the chain.
class FreeTourScreenTest : public DetailTest {
protected:
    // An overlay that is already stopping counts as gone, even while its view can still be found
    // by its tag.
    static bool overlayShown(RVSTProductDetailVC& screen) {
        auto overlay = std::dynamic_pointer_cast<LoadingView>(screen.view()->viewWithTag(LoadingView::kTag));
        return overlay && !overlay->isStopping();
    }
    // Goes to the end of the table first, so that the upward pull drags past the last row and
    // reaches the footer instead of just scrolling.
    void pullFooter(RVSTProductDetailVC& screen) {
        screen.tableView->setContentOffset({0, screen.tableView->maximumContentOffset().y});
        settle();
        ui::pull(screen.tableView, -200);
        settle();
    }
    // Adds up the four steps of the chain, so a total of 1 after a failed detail request means
    // that nothing followed it.
    std::size_t chainRequests() {
        return requestCount(kDetailAction) + requestCount(kNoticeAction) + requestCount(kPackageAction) +
               requestCount(kReviewAction);
    }
    // Creates the screen without pushing it. The result is null if the storyboard yields another
    // class, so callers assert it first.
    static std::shared_ptr<RVSTProductDetailVC> scene() {
        return std::dynamic_pointer_cast<RVSTProductDetailVC>(
            kit::Storyboard::storyboardWithName("RVSTProductDetail")->instantiateViewControllerWithIdentifier(
                "STProductDetailVC"));
    }
    // Builds a package reply from the number of legs in each group. The legs form one flat list,
    // and a new group begins at an entry with a name: {2, 2, 3} gives seven entries, with names on
    // entries 0, 2 and 4.
    static std::string packageReply(const std::vector<int>& groups) {
        nlohmann::json flights = nlohmann::json::array();
        for (std::size_t g = 0; g < groups.size(); ++g) {
            for (int leg = 0; leg < groups[g]; ++leg) {
                nlohmann::json element = {{"ListFlight", {{"StartPort", "上海"}, {"EndPort", "普吉岛"},
                                                          {"CompanyName", "东方航空"}, {"StartTime", "08:00"},
                                                          {"EndTime", "10:30"}}}};
                if (leg == 0) element["Name"] = "第" + std::to_string(g + 1) + "程";
                flights.push_back(element);
            }
        }
        // The null item leaves out the section of the included product, and the empty hotel list
        // keeps hotels out of the flight checks.
        return nlohmann::json{{"ListFlights", flights}, {"ListHotelS", nlohmann::json::array()}, {"OtherProduct", nullptr}}
            .dump();
    }
};

TEST_F(FreeTourScreenTest, TheChainSendsItsFourRequestsWithTheirKeysAndTabsSendNothing) {
    auto screen = openFreeTour();
    ASSERT_TRUE(screen);
    const auto detail = requestsTo(kDetailAction);
    ASSERT_EQ(detail.size(), 1u);
    EXPECT_EQ(detail[0]["RavoTravelClass"], "自由行");
    EXPECT_EQ(detail[0]["ProductPicWidth"], "375");
    EXPECT_EQ(detail[0]["OtherPicWidth"], "375");
    const auto notices = requestsTo(kNoticeAction);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]["ProductType"], "自由行");
    const auto package = requestsTo(kPackageAction);
    ASSERT_EQ(package.size(), 1u);
    EXPECT_EQ(package[0]["ProductID"], "40001");
    EXPECT_EQ(package[0]["Width"], "480");
    // Just the shape of the date is compared, over the whole string, so the test does not depend
    // on a certain day.
    EXPECT_TRUE(std::regex_match(package[0]["GoDate"].get<std::string>(), std::regex(R"(\d{4}-\d{2}-\d{2})")));
    EXPECT_EQ(requestCount(kReviewAction), 1u);
    EXPECT_EQ(screen->arrayFlight.size(), 3u);  // the unnamed first entry belongs to no group
    EXPECT_EQ(screen->arrayHotel.size(), 7u);
    EXPECT_TRUE(screen->otherProductModel);
    EXPECT_EQ(screen->arrayTalks.size(), 20u);

    // Counts the requests to all actions, not just the chain's, so a tab that asked for something
    // else would be noticed as well.
    const auto sent = server().requests().size();
    // Tab 2 comes twice, so going back to a tab already seen is covered too.
    for (long tab : {2, 3, 4, 1, 2}) selectTab(*screen, tab);
    // Gives a request started by a tab time to reach the server before the count is compared.
    settleRequests();
    EXPECT_EQ(server().requests().size(), sent);
}

TEST_F(FreeTourScreenTest, AFailedDetailOffersARetryThatLoadsTheWholeScreen) {
    // Has to come before the screen opens, since opening it sends the detail request.
    server().inject(kDetailAction, Fault::httpStatus(500));
    auto screen = openFreeTour();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->tableView->isHidden());
    EXPECT_EQ(chainRequests(), 1u);
    // The button is missing until a detail reply has succeeded; the end of the test finds it after
    // the retry.
    EXPECT_FALSE(screen->rightBtn);
    auto retry = std::dynamic_pointer_cast<RVLoadingFailedView>(screen->view()->viewWithTag(RVLoadingFailedView::kTag));
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->imageView->image()->resourceName(), "bg_empty_view.png");
    // Holds back the second reply so that the overlay can be seen after the failure view has gone
    // and before the content comes.
    server().inject(kDetailAction, Fault::delay(0.5));
    ASSERT_TRUE(ui::tap(retry->imageView));
    advance(0.3);
    settle();
    EXPECT_FALSE(screen->view()->viewWithTag(RVLoadingFailedView::kTag));
    EXPECT_TRUE(overlayShown(*screen));
    settleRequests();
    settleOverlay();
    // One failed request and one retry make two. The single review request below shows that the
    // chain ran on to its last step.
    EXPECT_EQ(requestCount(kDetailAction), 2u);
    EXPECT_EQ(requestCount(kReviewAction), 1u);
    EXPECT_FALSE(screen->tableView->isHidden());
    EXPECT_TRUE(screen->rightBtn);
}

TEST_F(FreeTourScreenTest, AFailedNoticeRequestStopsTheChainAndOnlyTheFooterLoadsReviews) {
    server().inject(kNoticeAction, Fault::httpStatus(500));
    auto screen = openFreeTour();
    ASSERT_TRUE(screen);
    EXPECT_EQ(requestCount(kPackageAction) + requestCount(kReviewAction), 0u);
    auto& table = *screen->tableView;
    selectTab(*screen, 2);
    // Without a package reply the flight and hotel sections exist but hold no rows, not even their
    // titles; the filled tab has 1, 4, 8 and 2 rows.
    EXPECT_EQ(rowCounts(table), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(table.rectForHeaderInSection(2).height(), 10);
    selectTab(*screen, 3);
    EXPECT_EQ(rowCounts(table), (std::vector<int>{1, 1}));
    selectTab(*screen, 4);
    EXPECT_FALSE(screen->lblNoMessage->isHidden());
    // The footer stays visible beside the empty message, because pulling it is the way left to
    // load reviews.
    EXPECT_FALSE(screen->footer->isHidden());
    pullFooter(*screen);
    settleRequests();
    const auto reviews = requestsTo(kReviewAction);
    ASSERT_EQ(reviews.size(), 1u);
    // dump() gives a bare 1 for a JSON number and would add quotes to a string, so this checks the
    // type as well as the first page's index.
    EXPECT_EQ(reviews[0]["StartIndex"].dump(), "1");
    EXPECT_EQ(screen->arrayTalks.size(), 20u);
    EXPECT_TRUE(screen->lblNoMessage->isHidden());
}

TEST_F(FreeTourScreenTest, AFailedPackageRequestSendsNoReviewsUntilAPull) {
    server().inject(kPackageAction, Fault::httpStatus(500));
    auto screen = openFreeTour();
    ASSERT_TRUE(screen);
    EXPECT_EQ(requestCount(kReviewAction), 0u);
    selectTab(*screen, 4);
    // The pull sends the review request by itself and does not first repeat the package request
    // that failed.
    pullFooter(*screen);
    settleRequests();
    EXPECT_EQ(requestCount(kReviewAction), 1u);
}

TEST_F(FreeTourScreenTest, APullWhileTheChainsReviewsAreOnTheirWaySendsNothing) {
    server().inject(kReviewAction, Fault::delay(0.6));
    auto screen = scene();
    ASSERT_TRUE(screen);
    // Pushed without waiting for the chain, since the review request must still be open when the
    // pulls come.
    push(screen, kFreeShowcase, "自由行");
    // Goes on once the server has the review request, whose reply is held back; pulling earlier
    // would test another state.
    ASSERT_TRUE(runUntil([&] { return server().requestsTo(kReviewAction).size() == 1; }));
    selectTab(*screen, 4);
    settleOverlay();
    ui::pull(screen->tableView, -300);
    settle();
    ui::pull(screen->tableView, -300);
    settle();
    // A refused pull must also end the footer's refreshing state, or it would go on spinning with
    // no reply to stop it.
    EXPECT_FALSE(screen->footer->isRefreshing());
    settleRequests();
    EXPECT_EQ(requestCount(kReviewAction), 1u);
    EXPECT_EQ(screen->arrayTalks.size(), 20u);
    // The first page is asked for with index 1, so one loaded page leaves 2. A pull that had
    // loaded another page would show here and in the number of reviews.
    EXPECT_EQ(screen->currentIndex, 2);
}

TEST_F(FreeTourScreenTest, ThePackageTabFillsWhenItsReplyArrivesWhileItShows) {
    server().inject(kPackageAction, Fault::delay(0.6));
    auto screen = scene();
    ASSERT_TRUE(screen);
    push(screen, kFreeShowcase, "自由行");
    // The tab has to be selected after the package request goes out and before its reply, so that
    // it is first shown empty.
    ASSERT_TRUE(runUntil([&] { return server().requestsTo(kPackageAction).size() == 1; }));
    selectTab(*screen, 2);
    EXPECT_EQ(rowCounts(*screen->tableView), (std::vector<int>{1, 0, 0}));
    settleRequests();
    // No tab is tapped in between, so the reply itself must refresh the table. Beyond the first
    // section's one row there are a title and three flight groups, a title and seven hotels, and a
    // title and the included item.
    EXPECT_EQ(rowCounts(*screen->tableView), (std::vector<int>{1, 4, 8, 2}));
}

TEST_F(FreeTourScreenTest, TitlesGapsAndFlightRowsFollowTheGroups) {
    // One entry of heights and last per group, in row order; last is the isLast expected of the
    // group's cell.
    struct Case {
        std::vector<int> groups;
        std::vector<double> heights;
        std::vector<bool> last;
    };
    // One leg takes 52 points and a second adds 50, giving 102. With several groups each row also
    // has its name, 33 points more: 85 and 135. Three legs stay at 135 because the cell shows just
    // the first and the last. isLast does not simply mark the final row: two groups of one leg
    // expect true, then false.
    const Case cases[] = {{{1}, {52}, {true}},
                          {{2}, {102}, {true}},
                          {{1, 1}, {85, 85}, {true, false}},
                          {{2, 2, 3}, {135, 135, 135}, {true, true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groups.size());
        // Drops what an earlier case may have left, so that the payload injected next is the one
        // fault in force.
        server().clearFaults();
        server().inject(kPackageAction, Fault::replacePayload(packageReply(c.groups)));
        auto screen = openFreeTour();
        ASSERT_TRUE(screen);
        selectTab(*screen, 2);
        auto& table = *screen->tableView;
        EXPECT_EQ(table.numberOfSections(), 3);  // the included item is null
        for (std::size_t g = 0; g < c.groups.size(); ++g) {
            // Row 0 is the section's title, so group g is in row g + 1.
            const int row = static_cast<int>(g) + 1;
            EXPECT_EQ(table.rectForRowAtIndexPath({1, row}).height(), c.heights[g]);
            auto cell = std::dynamic_pointer_cast<RVSTProductIntroduceCell>(cellAt(table, 1, row));
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->isLast, c.last[g]);
            EXPECT_EQ(cell->lblDate.lock()->text(), "08:00 - 10:30");
        }
        // Back to the root, so that the next case's screen does not pile up on this one.
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(FreeTourScreenTest, HotelsShowHeadingsStarsPhotosAndOpenTheirSynopsis) {
    auto screen = openFreeTour();
    ASSERT_TRUE(screen);
    selectTab(*screen, 2);
    auto& table = *screen->tableView;
    auto title = std::dynamic_pointer_cast<RVSTProductDetailTitleCell>(cellAt(table, 2, 0));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->lblTitle.lock()->text(), "酒店信息");
    EXPECT_EQ(title->lblTitle.lock()->textColor(), ColorRGBWithString("#999999"));
    EXPECT_EQ(table.rectForRowAtIndexPath({2, 0}).height(), 34);
    EXPECT_EQ(table.rectForHeaderInSection(2).height(), 10);
    EXPECT_EQ(table.rectForHeaderInSection(3).height(), 10);

    // The second hotel: one-line name and address, three photos.
    EXPECT_EQ(table.rectForRowAtIndexPath({2, 2}).height(), 310);
    auto hotel = std::dynamic_pointer_cast<RVSTProductHotelCell>(cellAt(table, 2, 2));
    ASSERT_TRUE(hotel);
    // The letter follows the hotel's position: index 1 gives "B".
    EXPECT_EQ(hotel->lblHoelNum.lock()->text(), "酒店B");
    EXPECT_EQ(hotel->lblStar.lock()->text(), "");  // star "0"
    auto strip = hotel->myScrollView.lock();
    ASSERT_EQ(strip->subviews().size(), 3u);
    // Photos are 240 points apart: the third starts at 2 * 240 = 480, and three make a strip of
    // 720.
    EXPECT_EQ(strip->subviews()[2]->frame().x(), 480);
    EXPECT_EQ(strip->contentSize().width, 720);
    EXPECT_TRUE(hotel->isLast == false);
    // The first hotel's two-line address makes its row taller by the address beyond 16 points.
    auto first = std::dynamic_pointer_cast<RVSTProductHotelCell>(cellAt(table, 2, 1));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->lblStar.lock()->text(), "5星级");
    const double address = first->lblAddress.lock()->frame().height();
    EXPECT_GE(address, 29);
    // The 310 points already include a one-line address of 16, so just the excess is added: an
    // address of 32 would give 326.
    EXPECT_EQ(table.rectForRowAtIndexPath({2, 1}).height(), 310 + address - 16);
    // The strip starts 134 points below the address's height, so a longer address pushes it down
    // by the same amount that the row grows.
    EXPECT_EQ(first->myScrollView.lock()->frame().y(), address + 134);
    // The two-line name is as tall as its two lines need, never less than 33.5 points.
    const auto name = first->lblHname.lock();
    EXPECT_GE(name->frame().height(), 33.5);
    EXPECT_GE(name->frame().height(), name->sizeThatFits({name->frame().width(), 0}).height);

    // The photo browser opens on the tapped photo.
    hotel = std::dynamic_pointer_cast<RVSTProductHotelCell>(cellAt(table, 2, 2));
    auto photo = hotel->myScrollView.lock()->subviews()[1];
    // Scrolls the strip by one photo width, so that the second photo is at its start when it is
    // tapped.
    hotel->myScrollView.lock()->setContentOffset({240, 0});
    ASSERT_TRUE(ui::tap(photo));
    settle();
    auto browser = std::dynamic_pointer_cast<kit::PhotoBrowser>(ui::findView(
        kit::Application::shared().keyWindow(), [](const kit::View& view) { return kit::isKindOf<kit::PhotoBrowser>(&view); }));
    ASSERT_TRUE(browser);
    // The label counts from one: subview 1 is photo 2 of 3.
    EXPECT_EQ(browser->indexLabel()->text(), "2/3");
    browser->close();
    advance(1);
    settle();

    // Opening the synopsis reloads the section and keeps the row's old rectangle in view.
    hotel = std::dynamic_pointer_cast<RVSTProductHotelCell>(cellAt(table, 2, 2));
    // Taken while the row is still closed, as the rectangle that must be in view after the reload.
    const kit::Rect before = table.rectForRowAtIndexPath({2, 2});
    // Clear of the gap header that floats at the top of the rows.
    table.setContentOffset({0, before.y() - 100});
    settle();
    // Asks the table directly, because cellAt would scroll and undo the offset just set.
    hotel = std::dynamic_pointer_cast<RVSTProductHotelCell>(table.cellForRowAtIndexPath({2, 2}));
    ASSERT_TRUE(hotel);
    ASSERT_TRUE(ui::tap(hotel->btnOpen.lock()));
    settle();
    // Row 2 is hotel 1, since row 0 is the title. The open state is kept in the model, so it
    // outlives the cell that was tapped.
    EXPECT_TRUE(screen->arrayHotel[1]->isOpen);
    // Fetched again because the reload may have put another cell in this row.
    hotel = std::dynamic_pointer_cast<RVSTProductHotelCell>(table.cellForRowAtIndexPath({2, 2}));
    ASSERT_TRUE(hotel);
    EXPECT_EQ(hotel->btnOpen.lock()->titleForState(kit::ControlState::Normal), "收起更多");
    EXPECT_FALSE(hotel->txtContent.lock()->isHidden());
    const double synopsis = hotel->txtContent.lock()->frame().height();
    // An open row is 14 points taller than the closed 310, plus the height of the synopsis text.
    EXPECT_EQ(table.rectForRowAtIndexPath({2, 2}).height(), 324 + synopsis);
    const kit::Rect shown = table.bounds();
    // Checks that the old top edge lies within the visible part; the exact offset is left open.
    EXPECT_TRUE(before.y() >= shown.y() && before.y() < shown.maxY());
    ASSERT_TRUE(ui::tap(hotel->btnOpen.lock()));
    settle();
    EXPECT_EQ(table.rectForRowAtIndexPath({2, 2}).height(), 310);
}

TEST_F(FreeTourScreenTest, OneHotelIsShorterAndTheIncludedItemFollowsNullOrMissing) {
    auto screen = openFreeTour(kOneGroup);
    ASSERT_TRUE(screen);
    selectTab(*screen, 2);
    auto& table = *screen->tableView;
    EXPECT_EQ(rowCounts(table), (std::vector<int>{1, 2, 2}));  // no included item: JSON null
    EXPECT_EQ(table.rectForRowAtIndexPath({1, 1}).height(), 102);
    // A single hotel has no heading, which saves 28 points: 310 - 28 = 282.
    EXPECT_EQ(table.rectForRowAtIndexPath({2, 1}).height(), 282);
    auto hotel = std::dynamic_pointer_cast<RVSTProductHotelCell>(cellAt(table, 2, 1));
    ASSERT_TRUE(hotel);
    EXPECT_TRUE(hotel->lblHoelNum.lock()->isHidden());
    EXPECT_TRUE(hotel->isLast);

    screen = openFreeTour(kNoItemKey);
    ASSERT_TRUE(screen);
    selectTab(*screen, 2);
    EXPECT_EQ(screen->tableView->numberOfSections(), 4);  // no key: the title and an empty row
    // 110 is the row's height with a description of at most one line, here an empty one.
    EXPECT_EQ(screen->tableView->rectForRowAtIndexPath({3, 1}).height(), 110);
    auto item = std::dynamic_pointer_cast<RVSTOtherProductCell>(cellAt(*screen->tableView, 3, 1));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isLast);
    EXPECT_EQ(item->lblName.lock()->text(), "");

    screen = openFreeTour();
    ASSERT_TRUE(screen);
    selectTab(*screen, 2);
    // Measured with the cell's own method, so the expected height follows the font instead of a
    // fixed number.
    const float description = RVSTOtherProductCell::getDescHeightWithStr(
        "机场至酒店单程接送，专车专人，航班延误免费等候两小时，儿童安全座椅需提前预约，行李超过两件需另付费用。");
    // Makes sure that the text needs more than the 17 points already within the 110; otherwise the
    // next check would not show the row growing. A text of 34 would give 127.
    ASSERT_GT(description, 17);
    EXPECT_EQ(screen->tableView->rectForRowAtIndexPath({3, 1}).height(), 110 + description - 17);
}

TEST_F(FreeTourScreenTest, TheDepartureRowAndTheButtonBookWithTheirClassesAndShareUsesTheMainHost) {
    auto settings = Settings::current();
    // Set before the screen opens; the shared address at the end must carry this host.
    settings.mainWebHost = "www.example.test";
    Settings::install(settings);
    auto screen = openFreeTour();
    ASSERT_TRUE(screen);
    // A value unlike the screen's usual class, so that the two ways to book can be told apart: the
    // row passes this one on, the button still passes 自由行.
    screen->service->ravoProductClassId = "路由的类";
    // Calls the selection method directly, so the row need not be scrolled into view.
    screen->didSelectRowAtIndexPath(*screen->tableView, {2, 0});
    advance(0.5);
    settle();
    auto departure = std::dynamic_pointer_cast<RVStartFlightVC>(navigation->topViewController());
    ASSERT_TRUE(departure);
    EXPECT_EQ(departure->productService->RavoTravelClassID, "路由的类");
    EXPECT_EQ(sdk::EventHooks::events().back(), (sdk::EventHooks::Event{"立即预订", "产品页"}));
    navigation->popViewController(false);
    settle();
    // rightButton books, while rightBtn, used further down, shares; the two names are easily mixed
    // up.
    ASSERT_TRUE(ui::tap(screen->rightButton));
    advance(0.5);
    settle();
    departure = std::dynamic_pointer_cast<RVStartFlightVC>(navigation->topViewController());
    ASSERT_TRUE(departure);
    EXPECT_EQ(departure->productService->RavoTravelClassID, "自由行");
    navigation->popViewController(false);
    settle();

    // The tap goes to the view around the button, which is the one that has to react.
    ASSERT_TRUE(ui::tap(screen->rightBtn->superview()));
    ASSERT_EQ(sdk::EventHooks::shares().size(), 1u);
    EXPECT_EQ(sdk::EventHooks::shares()[0].url, "http://www.example.test/trip/wap/40001.html");
}

TEST_F(FreeTourScreenTest, ThePinnedMenuComesBackAtTheNextScrollAfterTheRecommendationOpens) {
    auto screen = openFreeTour();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(ui::tapText("查看更多"));
    settle();
    // Opening the recommendation hides the pinned menu, and it stays hidden until the table
    // scrolls.
    EXPECT_TRUE(screen->menuView1->isHidden());
    screen->tableView->setContentOffset({0, 30});
    settle();
    EXPECT_FALSE(screen->menuView1->isHidden());
    // Its parent is the screen's view and not the table, so it keeps its place while the rows
    // scroll.
    EXPECT_EQ(screen->menuView1->superview(), screen->view());
}

}  // namespace
}  // namespace ravo::test
