// The pages the older detail screens open: booking notes measured as HTML, cost items, the two
// visa pages and the review list with its paging.
#include <set>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "api/RVProductDetailService.h"
#include "foundation/Settings.h"
#include "kit/AlertView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/RefreshView.h"
#include "kit/TableView.h"
#include "kit/WebView.h"
#include "parts/LoadingView.h"
#include "parts/RVLoadingFailedView.h"
#include "sale/BookingCell.h"
#include "sale/RVBookingVC.h"
#include "sale/RVCostCell.h"
#include "sale/RVCostVC.h"
#include "sale/RVRVVisaDetailVC.h"
#include "sale/RVUserReviewVC.h"
#include "sale/RVVisaNativeVC.h"
#include "support/UiDriver.h"
#include "sys/Reachability.h"

namespace ravo::test {
namespace {

using nlohmann::json;

// Checks the pages reached from the older detail screens: booking notes, cost items, visa text,
// visa web page and reviews. The screens are built around a product detail service and leave what
// they load in its lists, so the tests compare those lists with the tables and with the requests
// the fixture server received. Notes and reviews depend on order: notes appear once their web
// pages have been measured, and the review page number moves with each pull and steps back on
// failure. Faults are queued just before the request they are meant for.
constexpr const char* kNotes = "/Api/MobileProduct501/GetNeedToKnowOfBook";
constexpr const char* kCosts = "/Api/MobileProduct501/GetExplanationOfCost";
constexpr const char* kVisa = "/Api/MobileProduct501/GetNeedToKnowOfVisa";
constexpr const char* kReviews = "/Api/MobileProduct501/GetTalkBackList";

class OlderPagesTest : public ScreenTest {
protected:
    // A loading view may stay in the tree after use, so one that is hidden or fully transparent
    // does not count.
    bool loadingShown(kit::ViewController& screen) {
        for (const auto& view : viewsOf<LoadingView>(screen.view())) {
            if (!view->isHidden() && view->alpha() > 0) return true;
        }
        return false;
    }
    // Moves to the top edge first, because a pull triggers the header only from there. The
    // positive distance drags downwards; pullFooter mirrors it from the bottom edge with a
    // negative one.
    void pullHeader(const std::shared_ptr<kit::TableView>& table) {
        table->setContentOffset(table->minimumContentOffset());
        ui::pull(table, 200);
    }
    void pullFooter(const std::shared_ptr<kit::TableView>& table) {
        table->setContentOffset(table->maximumContentOffset());
        ui::pull(table, -200);
    }
    // Gives the page numbers in the order they were asked, failed requests included, so a retry
    // shows up as a repeated or earlier number.
    std::vector<long long> pagesAsked() {
        std::vector<long long> pages;
        for (const auto& request : requestsTo(kReviews)) pages.push_back(request["StartIndex"].get<long long>());
        return pages;
    }
};

// Drives three cells by hand, without the screen, to fix the order in which their pages finish.
// The last one to report, whichever row it is, sets endReload and starts the single delayed
// reload.
TEST_F(OlderPagesTest, NotesStayHiddenUntilAllAreMeasuredThenReloadOnce) {
    auto service = serviceFor("10001");
    // The heights and the notes are optional values that the screen would normally fill. Here
    // there is no screen, so both have to exist before a cell records its height.
    service->bookHightList.emplace();
    service->BookingArrayList = std::vector<ProductCost>{};
    for (int i = 0; i < 3; ++i)
        service->BookingArrayList->push_back(ProductCost::productCostWithDict({{"Title", "须知"}, {"Desc", "正文"}}));
    int reloads = 0;
    std::vector<std::shared_ptr<BookingCell>> cells;
    for (int row = 0; row < 3; ++row) {
        auto cell = BookingCell::create();
        // All three cells share one service, which is how the last of them can tell that the
        // others are done.
        cell->pdDetilSerVice = service;
        cell->setDataSourceForBooking((*service->BookingArrayList)[std::size_t(row)], [&] { ++reloads; },
                                      kit::IndexPath::forRow(row, 0));
        cells.push_back(cell);
    }
    auto page = [&](int row) { return cells[std::size_t(row)]->bookingwebDesc.lock(); };
    // Row 2 reports before row 0 to show that the count of heights matters and not the row order.
    // With two of three in, nothing is finished yet.
    cells[2]->webViewDidFinishLoad(*page(2));
    cells[0]->webViewDidFinishLoad(*page(0));
    EXPECT_FALSE(service->endReload);
    // A page that fails to load counts as measured, at 0.
    cells[1]->didFailLoadWithError(*page(1), net::Error{net::ErrorCode::ConnectionFailure, "refused", {}});
    EXPECT_TRUE(service->endReload);
    EXPECT_TRUE(cells[1]->isReload);
    // Heights are stored as text with six decimals, under the row number as text.
    EXPECT_EQ((*service->bookHightList)["1"], "0.000000");
    // The end of measuring is known at once, but the reload itself waits 0.2 s.
    EXPECT_EQ(reloads, 0);
    advance(0.2);
    EXPECT_EQ(reloads, 1);
    // A page that finishes again after the reload must not start another one, or each reload could
    // set off the next.
    cells[0]->webViewDidFinishLoad(*page(0));
    runUntilIdle();
    advance(1);
    EXPECT_EQ(reloads, 1);
}

// Follows the whole path on the real screen: the reply arrives, the pages are measured behind a
// loading view, and the table then appears with those heights.
TEST_F(OlderPagesTest, TheNotesScreenShowsMeasuredRowsThatKeepTheirTitlesWhenScrolled) {
    auto screen = RVBookingVC::initWithServiceForBooking(serviceFor("10001"));
    navigation->pushViewController(screen, false);
    // Settles the requests only, to catch the moment when the notes have arrived but are not yet
    // measured.
    settleRequests();
    auto table = screen->tableView.lock();
    EXPECT_TRUE(table->isHidden());
    EXPECT_TRUE(loadingShown(*screen));
    // Every page reports its height, then the table reloads once, 0.2 s later.
    ASSERT_TRUE(runUntil([&] {
        // The clock has to be moved inside the condition, as the reload waits for time to pass and
        // not just for pending work.
        advance(0.1);
        return !table->isHidden();
    }));
    settleFor();
    EXPECT_FALSE(loadingShown(*screen));
    const auto& notes = *screen->productService->BookingArrayList;
    ASSERT_EQ(notes.size(), 12u);
    const auto& heights = *screen->productService->bookHightList;
    EXPECT_EQ(heights.size(), 12u);
    // A row is its measured body plus 50, so a body of 120 would give a row of 170.
    EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(kit::IndexPath::forRow(0, 0)).height(),
                     std::stod(heights.at("0")) + 50);
    EXPECT_GT(std::stod(heights.at("0")), 0);
    // Scrolls down and back to the top so that cells are reused; each visible one must carry the
    // title of its present row and not that of an earlier one.
    for (double offset : {0.0, 600.0, 1200.0, table->maximumContentOffset().y, 0.0}) {
        table->setContentOffset({0, offset});
        settleFor(0.3);
        for (const auto& path : table->indexPathsForVisibleRows()) {
            auto cell = std::dynamic_pointer_cast<BookingCell>(table->cellForRowAtIndexPath(path));
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->bookingTitle.lock()->text(), notes[std::size_t(path.row)].CostTitle) << path.row;
        }
    }

    // Leaving clears the lists; an empty list shows the table at once.
    navigation->popViewController(false);
    // Clearing the lists and the flag on leaving makes the next visit measure from the start.
    EXPECT_FALSE(screen->productService->BookingArrayList);
    EXPECT_FALSE(screen->productService->endReload);
    server().inject(kNotes, devserver::Fault::replacePayload(oldReply({{"List", json::array()}})));
    auto empty = RVBookingVC::initWithServiceForBooking(serviceFor("10001"));
    open(empty);
    EXPECT_FALSE(empty->tableView.lock()->isHidden());
    EXPECT_FALSE(loadingShown(*empty));
}

TEST_F(OlderPagesTest, ANoteBodyTurnsLineBreaksIntoBreaks) {
    // A CR LF pair gives one break and not two, a lone LF also gives one, and the CR at the end
    // vanishes without a break. An absent text gives an empty body.
    EXPECT_EQ(BookingCell::pageBody("甲\r\n乙\n丙\r"), "甲</br>乙</br>丙");
    EXPECT_EQ(BookingCell::pageBody(std::nullopt), "");
}

TEST_F(OlderPagesTest, CostItemsTakeTheirMeasuredHeightsAndAreAskedAgainEachVisit) {
    auto service = serviceFor("10001");
    auto screen = RVCostVC::initWithServiceForCost(service);
    open(screen);
    auto table = screen->tableView.lock();
    ASSERT_EQ(table->numberOfRowsInSection(0), 2);
    // Refers to the list inside the service, which is cleared when the screen is popped, so it
    // must not be used after that.
    const auto& items = *service->CostArrayList;
    EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(kit::IndexPath::forRow(1, 0)).height(),
                     RVCostCell::rowOfHightForCost(*items[1]));
    navigation->popViewController(false);
    EXPECT_FALSE(service->CostArrayList);
    open(RVCostVC::initWithServiceForCost(service));
    // The service is the same on both visits, yet the second asks the server again because leaving
    // dropped the items.
    EXPECT_EQ(requestsTo(kCosts).size(), 2u);
}

// Three outcomes of the same page: text with its line break kept, a short message after a server
// error, and silence when offline.
TEST_F(OlderPagesTest, TheVisaTextShowsItsLinesAndAFailureFlashes) {
    server().inject(kVisa, devserver::Fault::replacePayload(oldReply({{"Msg", "第一行\n第二行"}})));
    auto screen = RVRVVisaDetailVC::initWithProductService(serviceFor("20007"));
    open(screen);
    EXPECT_EQ(screen->title(), "签证须知");
    // The text is read out of the rendered page, so the page has to be finished first.
    ASSERT_TRUE(ui::awaitWebPages());
    const std::string text = screen->webView.lock()->stringByEvaluatingJavaScriptFromString("document.body.innerText");
    EXPECT_NE(text.find("第一行\n第二行"), std::string::npos) << text;
    navigation->popViewController(false);

    server().inject(kVisa, devserver::Fault::httpStatus(500).withBody("<html>服务器错误</html>"));
    auto failed = RVRVVisaDetailVC::initWithProductService(serviceFor("20007"));
    navigation->pushViewController(failed, false);
    settleRequests();
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"加载失败"});
    navigation->popViewController(false);

    sys::Reachability::setOverride(false);
    open(RVRVVisaDetailVC::initWithProductService(serviceFor("20007")));
    // Still the two requests from before: offline sends none, and unlike the review list this page
    // raises no alert.
    EXPECT_EQ(requestsTo(kVisa).size(), 2u);
    EXPECT_TRUE(ui::alerts().empty());
}

// Besides the javascript and file addresses, a path without scheme and host is also refused. Only
// the full http address gives the web view a request.
TEST_F(OlderPagesTest, TheVisaWebPageLoadsOnlyWebAddresses) {
    const std::string fixturePage = "http://" + Settings::current().mainWebHost + "/visa/appvisa/10001";
    for (const std::string& address : {std::string("javascript:alert(1)"), std::string("file:///etc/passwd"),
                                       std::string("/visa/appvisa/10001"), fixturePage}) {
        SCOPED_TRACE(address);
        server().clearRequests();
        auto service = serviceFor("10001");
        // The product is filled in by hand with just the address, so no detail request is made and
        // the log can be expected to stay empty for the refused addresses.
        ProductDetail product;
        product.VisaUrl = address;
        service->product = product;
        auto screen = RVVisaNativeVC::initWithServiceProductForVisa(service);
        open(screen);
        const bool loads = address == fixturePage;
        if (loads) runUntil([&] { return screen->visaWebShow.lock()->request().has_value(); });
        EXPECT_EQ(screen->visaWebShow.lock()->request().has_value(), loads);
        EXPECT_EQ(server().requests().empty(), !loads);
        navigation->popViewController(false);
    }
}

// This product has 45 reviews, so the pages bring the list to 20, 40 and 45. The page number goes
// up with a pull and comes back down when that page fails or is empty.
TEST_F(OlderPagesTest, ReviewsPageByTwentyAndARetryAsksTheFailedPage) {
    auto service = serviceFor("10012");
    auto screen = RVUserReviewVC::initWithServiceForReview(service);
    open(screen);
    auto table = screen->userReviewTabView.lock();
    EXPECT_FALSE(table->isHidden());
    EXPECT_EQ(table->numberOfRowsInSection(0), 20);
    pullFooter(table);
    settleFor();
    EXPECT_EQ(service->UserReviewArrayList.size(), 40u);

    server().inject(kReviews, devserver::Fault::httpStatus(500).withBody("<html>服务器错误</html>"));
    pullFooter(table);
    settleFor();
    EXPECT_TRUE(table->isHidden());
    // Page 3 failed, so the number is back at 2 and the retry asks for 3 again.
    EXPECT_EQ(screen->nCurrentPage, 2);
    auto retry = viewsOf<RVLoadingFailedView>(screen->view());
    ASSERT_EQ(retry.size(), 1u);
    ASSERT_TRUE(ui::tap(retry[0]));
    settleFor();
    EXPECT_EQ(pagesAsked(), (std::vector<long long>{1, 2, 3, 3}));
    std::set<std::string> names;
    for (const auto& review : service->UserReviewArrayList) names.insert(review.UserName);
    EXPECT_EQ(service->UserReviewArrayList.size(), 45u);
    // 45 different names among 45 entries show that the retry neither repeated nor skipped a page.
    EXPECT_EQ(names.size(), 45u);

    // An empty page keeps the list and asks the same page next time.
    pullFooter(table);
    settleFor();
    EXPECT_EQ(service->UserReviewArrayList.size(), 45u);
    EXPECT_EQ(screen->nCurrentPage, 3);
    pullFooter(table);
    settleFor();
    EXPECT_EQ(pagesAsked().back(), 4);
}

// When page 2 fails the number falls back to 1, and the retry then asks for page 1 and not page 2.
// Its reply replaces the list, so there are 20 reviews and not 40.
TEST_F(OlderPagesTest, AFailedSecondPageRetriesTheFirstAndAPullDownReplacesTheList) {
    auto service = serviceFor("10012");
    auto screen = RVUserReviewVC::initWithServiceForReview(service);
    open(screen);
    auto table = screen->userReviewTabView.lock();
    server().inject(kReviews, devserver::Fault::httpStatus(500).withBody("<html>服务器错误</html>"));
    pullFooter(table);
    settleFor();
    ASSERT_TRUE(ui::tap(viewsOf<RVLoadingFailedView>(screen->view()).at(0)));
    settleFor();
    EXPECT_EQ(pagesAsked(), (std::vector<long long>{1, 2, 1}));
    EXPECT_EQ(service->UserReviewArrayList.size(), 20u);
    pullFooter(table);
    settleFor();
    // After the second page, a pull at the top starts over with page 1 and drops the later
    // reviews.
    pullHeader(table);
    settleFor();
    EXPECT_EQ(service->UserReviewArrayList.size(), 20u);
    EXPECT_EQ(pagesAsked().back(), 1);
}

// An offline pull must undo its step and stop its spinner, or the next pull would skip a page.
// While one page is under way, a pull at the other end is turned away.
TEST_F(OlderPagesTest, OnePageRequestAtATimeAndOfflinePullsTakeTheirStepBack) {
    auto service = serviceFor("10012");
    auto screen = RVUserReviewVC::initWithServiceForReview(service);
    open(screen);
    auto table = screen->userReviewTabView.lock();

    sys::Reachability::setOverride(false);
    pullFooter(table);
    settle();
    EXPECT_EQ(ui::alerts().size(), 1u);
    ui::tapAlertButton(ui::alerts()[0], "确定");
    EXPECT_FALSE(screen->footer->isRefreshing());
    EXPECT_EQ(screen->nCurrentPage, 1);
    sys::Reachability::setOverride(std::nullopt);

    // Holds back the reply to page 2 so that the pull at the top falls while that request is still
    // open.
    server().inject(kReviews, devserver::Fault::delay(0.5));
    pullFooter(table);
    // Waits until the server has seen the second request; the offline pull before it sent none.
    runUntil([&] { return server().requestsTo(kReviews).size() == 2; });
    pullHeader(table);
    EXPECT_FALSE(screen->header->isRefreshing());
    settleFor();
    EXPECT_FALSE(screen->footer->isRefreshing());
    EXPECT_EQ(pagesAsked(), (std::vector<long long>{1, 2}));
    // 40 reviews mean that page 2 was added normally and that the refused pull did not reset the
    // list to 20.
    EXPECT_EQ(service->UserReviewArrayList.size(), 40u);
}

}  // namespace
}  // namespace ravo::test
