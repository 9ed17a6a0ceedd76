// The group-tour screen's loading chain: its requests and keys, each step failing, overlapping
// requests, and the review paging.
#include <memory>
#include <string>
#include <vector>

#include "DetailTest.h"
#include "api/RVProductService.h"
#include "detail/RVFTProductDetailVC.h"
#include "detail/RVSTHeaderView.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/RefreshView.h"
#include "kit/Storyboard.h"
#include "kit/TableView.h"
#include "parts/LoadingView.h"
#include "parts/RVLoadingFailedView.h"
#include "support/UiDriver.h"
#include "sys/Format.h"

namespace ravo::test {
namespace {

using devserver::Fault;

class GroupTourChainTest : public DetailTest {
protected:
    // The screen pushed without waiting for its chain.
    std::shared_ptr<RVFTProductDetailVC> openGroupTourAsync() {
        auto screen = std::dynamic_pointer_cast<RVFTProductDetailVC>(
            kit::Storyboard::storyboardWithName("RVFTProductDetail")->instantiateViewControllerWithIdentifier(
                "FTProductDetail"));
        if (screen) push(screen, kShowcase, "跟团游");
        return screen;
    }
    static bool overlayShown(RVFTProductDetailVC& screen) {
        return screen.view()->viewWithTag(LoadingView::kTag) != nullptr;
    }
    // Pulls the review footer up until it starts a load.
    void pullFooter(RVFTProductDetailVC& screen) {
        screen.tableView->setContentOffset({0, screen.tableView->maximumContentOffset().y});
        settle();
        ui::pull(screen.tableView, -200);
        settle();
    }
};

TEST_F(GroupTourChainTest, TheChainSendsItsFourRequestsWithTheirKeys) {
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    const auto detail = requestsTo(kDetailAction);
    ASSERT_EQ(detail.size(), 1u);
    EXPECT_EQ(detail[0]["ProductID"], "30001");
    EXPECT_EQ(detail[0]["RavoTravelClass"], "跟团游");
    EXPECT_EQ(detail[0]["ProductPicWidth"], "1500");  // four times the 375-point view
    EXPECT_EQ(detail[0]["OtherPicWidth"], "1500");
    EXPECT_FALSE(detail[0].contains("UserID"));  // signed out

    const kit::Rect frame = screen->view()->frame();
    const auto trips = requestsTo(kTripAction);
    ASSERT_EQ(trips.size(), 1u);
    EXPECT_EQ(trips[0]["ProductID"], "30001");
    EXPECT_EQ(trips[0]["ImageWH"], sys::format("%ld*%ld", static_cast<long>(frame.width()),
                                               static_cast<long>(frame.height())));
    const auto notices = requestsTo(kNoticeAction);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]["ProductId"], "30001");
    EXPECT_EQ(notices[0]["ProductType"], "跟团游");
    const auto reviews = requestsTo(kReviewAction);
    ASSERT_EQ(reviews.size(), 1u);
    EXPECT_EQ(reviews[0]["ProductID"], "30001");
    EXPECT_EQ(reviews[0]["StartIndex"].dump(), "1");
    EXPECT_EQ(reviews[0]["Count"].dump(), "20");
    EXPECT_EQ(reviews[0]["UserCommentImgHeight"], sys::format("%f", 2 * frame.height()));
    EXPECT_EQ(reviews[0]["UserCommentImgWidth"], sys::format("%f", 2 * frame.width()));

    EXPECT_EQ(screen->loadList, (std::vector<std::string>{"yes", "yes", "yes", "yes"}));
    EXPECT_EQ(screen->TripList.size(), 4u);
    EXPECT_EQ(screen->arrayTalks.size(), 20u);
    EXPECT_EQ(screen->currentIndex, 2);
    EXPECT_FALSE(screen->tableView->isHidden());
    EXPECT_FALSE(overlayShown(*screen));
    EXPECT_TRUE(screen->rightBtn);  // the share button
    EXPECT_EQ(screen->headerView->productNameLabel->text(), "精选日本本州深度7日游");
}

TEST_F(GroupTourChainTest, ASignedInUserNamesHimselfInTheDetailRequest) {
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(openGroupTour());
    const auto detail = requestsTo(kDetailAction);
    ASSERT_EQ(detail.size(), 1u);
    EXPECT_EQ(detail[0]["UserID"], kDemoUserID);
}

// A failed detail is said by the retry view, books nothing and sends nothing more; a tap on
// the retry view loads it again.
TEST_F(GroupTourChainTest, AFailedDetailShowsTheRetryViewAndBooksNothing) {
    server().inject(kDetailAction, Fault::httpStatus(500));
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->tableView->isHidden());
    EXPECT_FALSE(overlayShown(*screen));
    EXPECT_FALSE(screen->rightBtn);
    EXPECT_EQ(requestCount(kTripAction) + requestCount(kNoticeAction) + requestCount(kReviewAction), 0u);
    EXPECT_TRUE(ui::findShownLabel("立即预订"));  // the bottom bar stays, its booking off
    EXPECT_FALSE(screen->rightButton->isEnabled());
    auto retry = ui::findView(screen->view(), [](const kit::View& view) { return kit::isKindOf<RVLoadingFailedView>(&view); });
    ASSERT_TRUE(retry);
    ASSERT_TRUE(ui::tap(retry));
    settleRequests();
    settleOverlay();
    EXPECT_FALSE(screen->tableView->isHidden());
    EXPECT_TRUE(screen->rightButton->isEnabled());
    EXPECT_EQ(requestCount(kDetailAction), 2u);
}

TEST_F(GroupTourChainTest, AFailedStepStopsTheChainAndItsTabSendsItAgain) {
    struct Case {
        const char* failing;
        long tab;
        std::vector<std::size_t> before;  // itinerary, notice and review requests after the chain
    };
    const Case cases[] = {{kTripAction, 2, {1, 0, 0}}, {kNoticeAction, 3, {1, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        server().clearFaults();
        server().clearRequests();
        server().inject(c.failing, Fault::httpStatus(500));
        auto screen = openGroupTour();
        ASSERT_TRUE(screen);
        EXPECT_EQ((std::vector<std::size_t>{requestCount(kTripAction), requestCount(kNoticeAction),
                                            requestCount(kReviewAction)}),
                  c.before);
        EXPECT_FALSE(overlayShown(*screen));
        EXPECT_EQ(screen->loadList[static_cast<std::size_t>(c.tab) - 1], "no");

        // The tab sends the failed request again and the chain goes on from there.
        selectTab(*screen, c.tab);
        settleRequests();
        settleOverlay();
        EXPECT_EQ(requestCount(c.failing), 2u);
        EXPECT_EQ(requestCount(kReviewAction), 1u);
        EXPECT_EQ(screen->loadList, (std::vector<std::string>{"yes", "yes", "yes", "yes"}));
        EXPECT_FALSE(overlayShown(*screen));
        // A loaded tab sends nothing when selected again.
        selectTab(*screen, 1);
        selectTab(*screen, c.tab);
        settleRequests();
        EXPECT_EQ(requestCount(c.failing), 2u);
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(GroupTourChainTest, AFailedReviewPageIsAskedForAgainByTheNextPull) {
    server().inject(kReviewAction, Fault::dropConnection());
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->loadList[3], "no");
    EXPECT_EQ(screen->currentIndex, 1);
    selectTab(*screen, 4);
    settleRequests();
    settleOverlay();
    // The tab sent the first page again; now a pull asks for the second.
    ASSERT_EQ(requestCount(kReviewAction), 2u);
    EXPECT_EQ(screen->arrayTalks.size(), 20u);
    server().inject(kReviewAction, Fault::dropConnection());
    pullFooter(*screen);
    settleRequests();
    pullFooter(*screen);
    settleRequests();
    const auto reviews = requestsTo(kReviewAction);
    ASSERT_EQ(reviews.size(), 4u);
    EXPECT_EQ(reviews[2]["StartIndex"].dump(), "2");
    EXPECT_EQ(reviews[3]["StartIndex"].dump(), "2");
    EXPECT_EQ(screen->arrayTalks.size(), 40u);
    EXPECT_EQ(screen->currentIndex, 3);
    EXPECT_FALSE(screen->footer->isRefreshing());
}

TEST_F(GroupTourChainTest, OverlappingRequestsAreSentOnce) {
    // The itinerary is held while tab 2 is chosen twice.
    server().inject(kTripAction, Fault::delay(0.5));
    server().inject(kReviewAction, Fault::delay(0.8));
    auto screen = openGroupTourAsync();
    ASSERT_TRUE(runUntil([&] { return server().requestsTo(kTripAction).size() == 1; }));
    runUntil([&] { return screen->tableView->isHidden() == false; });
    selectTab(*screen, 2);
    selectTab(*screen, 2);
    // Then the reviews are held while tab 4 is chosen twice and the footer pulled.
    ASSERT_TRUE(runUntil([&] { return server().requestsTo(kReviewAction).size() == 1; }));
    selectTab(*screen, 4);
    selectTab(*screen, 4);
    settleOverlay();
    ui::pull(screen->tableView, -300);
    settle();
    EXPECT_FALSE(screen->footer->isRefreshing());  // the pull view ended at once
    settleRequests();
    settleOverlay();
    EXPECT_EQ(requestCount(kTripAction), 1u);
    EXPECT_EQ(requestCount(kNoticeAction), 1u);
    EXPECT_EQ(requestCount(kReviewAction), 1u);
    EXPECT_EQ(screen->arrayTalks.size(), 20u);
    EXPECT_EQ(screen->currentIndex, 2);
    // The footer does page once nothing is on its way.
    pullFooter(*screen);
    settleRequests();
    EXPECT_EQ(requestCount(kReviewAction), 2u);
    EXPECT_EQ(screen->arrayTalks.size(), 40u);
    EXPECT_EQ(screen->arrayTalks[20].UserName, "游客21");
}

TEST_F(GroupTourChainTest, TheItineraryFetchedAfterLaterTabsLeavesTheirStepsAlone) {
    // The itinerary fails, so the notices and reviews come by their tabs before it does.
    server().inject(kTripAction, Fault::httpStatus(500));
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    selectTab(*screen, 3);
    settleRequests();
    settleOverlay();
    ASSERT_EQ(screen->loadList, (std::vector<std::string>{"yes", "no", "yes", "yes"}));
    screen->selectCell.assign(screen->selectCell.size(), "yes");  // every notice opened
    selectTab(*screen, 2);
    settleRequests();
    settleOverlay();
    EXPECT_EQ(screen->loadList[1], "yes");
    EXPECT_EQ(requestCount(kTripAction), 2u);
    EXPECT_EQ(requestCount(kNoticeAction), 1u);
    EXPECT_EQ(requestCount(kReviewAction), 1u);
    EXPECT_EQ(screen->arrayTalks.size(), 20u);
    EXPECT_EQ(screen->selectCell, std::vector<std::string>(screen->arrWithNotice.size(), "yes"));
}

}  // namespace
}  // namespace ravo::test
