// The browsing history: paging by pulls, the rows' looks, opening a product by its class,
// clearing, sign-out, and requests that overlap or outlive a sign-out.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AccountTest.h"
#include "account/RVHistoryListVC.h"
#include "api/RVMyHomeService.h"
#include "api/RVProductDetailService.h"
#include "api/RVProductService.h"
#include "detail/DetailScreen.h"
#include "devserver/Fault.h"
#include "foundation/ColorHelpers.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/RefreshView.h"
#include "kit/TableView.h"
#include "kit/Toast.h"
#include "kit/Window.h"
#include "parts/RVListPageCell.h"
#include "parts/ViewControllerHUD.h"
#include "sale/RVSSProductDetailVC.h"
#include "support/UiDriver.h"
#include "sys/NotificationCenter.h"
#include "sys/Reachability.h"

namespace ravo {
namespace {

namespace ui = test::ui;

// Runs the browsing-history screen inside a navigation stack against the test server, then
// compares the list it holds, its page counter, its two spinners, the alerts and the requests the
// server received. SetUp signs the demo user in, openHistory shows the screen and lets the first
// page arrive, and the tests then pull, tap or clear. A fault is injected before the action whose
// request it should meet. After an action a test waits through pulled, settleRequests or settle,
// because replies arrive later than the call that caused them. The screen, stack and table are
// kept in the fixture so that helpers and tests share them.
constexpr const char* kScanPath = "/Api/MobileUser530/GetUserScanByUserID";
constexpr const char* kDeletePath = "/Api/MobileUser450/DeleteScanRecords";

class HistoryListTest : public test::AccountTest {
protected:
    // The sign-in has to come before openHistory: the first page is asked for as the screen loads,
    // and that request carries the signed-in user's id.
    void SetUp() override {
        AccountTest::SetUp();
        signInDemo();
    }

    // Leaves the screen as the window's root with its first page in and the loading overlay gone.
    // It returns void because the fatal ASSERT macros need that.
    void openHistory() {
        history = std::make_shared<RVHistoryListVC>(std::make_shared<RVMyHomeService>());
        // Set before the screen is shown. It is the first part of the breadcrumb that an opened
        // product must carry, 浏览记录->产品页.
        history->GAStr = "浏览记录";
        stack = std::make_shared<kit::NavigationController>(history);
        window->setRootViewController(stack);
        pump();
        overlayGone();
        // The screen refers to its table weakly. The fixture takes a strong reference here, once
        // the screen is up, so the pull helpers can use it directly.
        table = history->tableView.lock();
        ASSERT_TRUE(table);
    }

    // A pull and its reply, the overlay gone.
    void pulled() {
        pump();
        overlayGone();
    }

    // Goes to the very end of the content first, so that the negative pull moves beyond it and
    // starts the footer's load of the next page.
    void pullUp() {
        table->setContentOffset(table->maximumContentOffset());
        ui::pull(table, -200);
    }

    // The mirror of pullUp: from the top, a positive pull starts the header's reload, which asks
    // for page 1 again.
    void pullDown() {
        table->setContentOffset(table->minimumContentOffset());
        ui::pull(table, 200);
    }

    // An entry without an ID gives an empty string instead of being left out, so positions here
    // match positions in historyList.
    std::vector<std::string> shownIds() {
        std::vector<std::string> ids;
        for (const auto& row : history->historyList) ids.push_back(row.ID.value_or(""));
        return ids;
    }

    // The page requests that reached the server, in the order sent. The one made at load is number
    // 0, so a test with a single successful pull expects two.
    std::vector<nlohmann::json> pageRequests() { return requestsTo(kScanPath); }

    // Asks the screen for the cell instead of searching the table's visible ones, so a row below
    // the fold can be checked too. An entry's index in historyList is its row in section 0. The
    // result is null when no entry has the id or the cell is of another type.
    std::shared_ptr<RVListPageCell> rowOf(const std::string& id) {
        for (std::size_t i = 0; i < history->historyList.size(); ++i) {
            if (history->historyList[i].ID == id) {
                return std::dynamic_pointer_cast<RVListPageCell>(
                    history->cellForRowAtIndexPath(*table, kit::IndexPath::forRow(static_cast<int>(i), 0)));
            }
        }
        return nullptr;
    }

    // These are strong references. A test about the screen's end has to reset them before it can
    // expect the screen to be gone.
    std::shared_ptr<RVHistoryListVC> history;
    std::shared_ptr<kit::NavigationController> stack;
    std::shared_ptr<kit::TableView> table;
};

TEST_F(HistoryListTest, TheFirstPageIsAskedAtLoadAndPullsPageOnUntilAnEmptyPage) {
    openHistory();
    ASSERT_EQ(history->historyList.size(), 10u);
    EXPECT_EQ(shownIds().front(), "10003");
    // Request number 0 is the one made at load, before any pull.
    auto first = pageRequests().at(0);
    EXPECT_EQ(first["Count"], 10);
    EXPECT_EQ(first["StartIndex"], 1);
    EXPECT_EQ(first["OrderBy"], 0);
    // The width goes into the height key and the height into the width key.
    const auto size = history->view()->bounds().size;
    // The cast drops a fraction before the number becomes text, so 375.5 would be sent as 375.
    // Keep the key as it is spelled: on this non-const JSON object a key that is not there would
    // be inserted as null and the comparison would fail.
    EXPECT_EQ(first["ImageHeigth"], std::to_string(static_cast<long>(size.width)));
    EXPECT_EQ(first["ImageWidth"], std::to_string(static_cast<long>(size.height)));
    EXPECT_EQ(first["UserID"], kDemoUserID);
    // No title; the navigation bar shows its own label, the bar button clears.
    EXPECT_EQ(history->title(), "");
    EXPECT_TRUE(ui::findShownLabel("浏览记录"));
    EXPECT_TRUE(history->navigationItem()->rightBarButtonItem());

    // The demo history has 14 entries: ten on the first page and the remaining four on this one,
    // which are appended.
    pullUp();
    pulled();
    EXPECT_EQ(history->historyList.size(), 14u);
    EXPECT_EQ(history->currentIndex, 2u);
    EXPECT_FALSE(history->footer->isRefreshing());

    // Page 3 is asked for but comes back empty, so the counter ends at 2 again and the list keeps
    // its 14 entries. A later pull would therefore ask for page 3 once more.
    pullUp();
    pulled();
    EXPECT_EQ(pageRequests().back()["StartIndex"], 3);
    EXPECT_EQ(history->historyList.size(), 14u);
    EXPECT_EQ(history->currentIndex, 2u);

    // A reload replaces the list instead of adding to it: 14 entries become the ten of page 1, and
    // the counter returns to 1.
    pullDown();
    pulled();
    EXPECT_EQ(pageRequests().back()["StartIndex"], 1);
    EXPECT_EQ(history->historyList.size(), 10u);
    EXPECT_EQ(history->currentIndex, 1u);
    EXPECT_FALSE(history->header->isRefreshing());
}

TEST_F(HistoryListTest, AFailedPageShowsLoadingFailedAndGivesItsPageBack) {
    openHistory();
    // The fault is injected after openHistory, so it meets the request for page 2 and not the one
    // made at load.
    server().inject(kScanPath, devserver::Fault::httpStatus(500));
    pullUp();
    // The toast is read as soon as the requests have settled, because it stays up for a limited
    // time.
    settleRequests();
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"加载失败"});
    // With the counter back at 1 the next pull asks for page 2 again, so the failed page is not
    // skipped.
    EXPECT_EQ(history->currentIndex, 1u);
    EXPECT_EQ(history->historyList.size(), 10u);
    EXPECT_FALSE(history->footer->isRefreshing());
    EXPECT_TRUE(alertTexts().empty());
}

TEST_F(HistoryListTest, EveryRowLooksAsItsEntrySays) {
    openHistory();
    // Loads the second page as well, since rowOf finds an entry only once it is in historyList.
    pullUp();
    pulled();
    // A null text means the label must be hidden, and its style is then not looked at. A null
    // travellers skips that check, as for 9503, while 9502 must read 26人出行 exactly.
    struct Case {
        const char* id;
        const char* savingText;   // none: hidden
        const char* savingStyle;  // "red" or "new"
        const char* cheapText;
        const char* cheapStyle;  // "blue" or "new"
        const char* classColour;
        const char* travellers;  // none: anything
    };
    const std::vector<Case> cases = {
        {"9501", nullptr, nullptr, nullptr, nullptr, "#3188eb", ""},
        {"9502", "限时", "new", "手机专享立减100", "blue", "#3188eb", "26人出行"},
        {"9503", "限时", "new", "纯玩", "new", "#3188eb", nullptr},
        {"10003", "立省2091元", "red", "热卖", "new", "#3ba5cc", nullptr},
        {"20001", "立省531元", "red", "纯玩", "new", "#3188eb", nullptr},
    };
    // The background is tested first because it alone marks the "new" style; the other two are
    // told apart by text colour. A label that fits none gives "?", which equals no expected style
    // and so fails the comparison.
    auto styleOf = [](kit::Label& label) -> std::string {
        if (label.backgroundColor() == ColorRGBWithString("#e7016e")) return "new";
        if (label.textColor() == ColorRGBWithString("#ff6600")) return "red";
        if (label.textColor() == ColorRGBWithString("#3188eb")) return "blue";
        return "?";
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto cell = rowOf(c.id);
        ASSERT_TRUE(cell);
        auto saving = cell->lblSavePrice.lock();
        auto cheap = cell->lblMobileCheap.lock();
        EXPECT_EQ(saving->isHidden(), c.savingText == nullptr);
        if (c.savingText) {
            EXPECT_EQ(saving->text(), c.savingText);
            EXPECT_EQ(styleOf(*saving), c.savingStyle);
        }
        EXPECT_EQ(cheap->isHidden(), c.cheapText == nullptr);
        if (c.cheapText) {
            EXPECT_EQ(cheap->text(), c.cheapText);
            EXPECT_EQ(styleOf(*cheap), c.cheapStyle);
            // The second label is placed from the right edge of the first with a gap of 10: if the
            // saving label ends at 80, this one starts at 90.
            EXPECT_EQ(cheap->frame().x(), saving->frame().maxX() + 10);
        }
        EXPECT_EQ(cell->lblTravelClassID.lock()->backgroundColor(), ColorRGBWithString(c.classColour));
        if (c.travellers) {
            EXPECT_EQ(cell->lblGoTravelNum.lock()->text(), c.travellers);
        }
        // rfind with position 0 can match only at the very start, so a result of 0 means the price
        // begins with the currency sign; otherwise it is npos.
        EXPECT_EQ(cell->lblPrice.lock()->text().rfind("¥", 0), 0u);
        EXPECT_TRUE(cell->isOrvexProductImageView.lock()->isHidden());
        EXPECT_TRUE(cell->lblGoDate.lock()->isHidden());
        EXPECT_TRUE(cell->lblStartCity.lock()->isHidden());
    }
    // A special sale's class number reads as its type's name.
    EXPECT_EQ(rowOf("9002")->lblTravelClassID.lock()->text(), "特卖会");
}

TEST_F(HistoryListTest, ARowOpensTheScreenOfItsClassWithTheBreadcrumb) {
    openHistory();
    struct Case {
        const char* id;
        const char* travelClass;  // none: the special-sale screen
    };
    // The three ids must be on the first page, the only one loaded here. 9002 stands for the
    // special sales, the other two for ordinary products of different classes.
    for (const auto& c : std::vector<Case>{{"9002", nullptr}, {"10003", "跟团游"}, {"20001", "自由行"}}) {
        SCOPED_TRACE(c.id);
        // Rows are tapped by their visible text, so the product's name is looked up from its id
        // first.
        std::string name;
        for (const auto& row : history->historyList)
            if (row.ID == c.id) name = row.ProductName.value_or("");
        ASSERT_TRUE(ui::tapText(name));
        pulled();
        auto top = stack->topViewController();
        if (!c.travelClass) {
            auto sale = std::dynamic_pointer_cast<RVSSProductDetailVC>(top);
            ASSERT_TRUE(sale);
            EXPECT_EQ(sale->pdservice->productId, c.id);
            EXPECT_EQ(sale->GAStr, "浏览记录->产品页");
            EXPECT_TRUE(sale->hidesBottomBarWhenPushed());
        } else {
            auto detail = std::dynamic_pointer_cast<DetailScreen>(top);
            ASSERT_TRUE(detail);
            EXPECT_EQ(detail->service->productId, c.id);
            EXPECT_EQ(detail->service->ravoProductClassId, c.travelClass);
            EXPECT_EQ(detail->GAStr, "浏览记录->产品页");
            EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
        }
        // The history has to be on screen again before the next case can tap one of its rows.
        stack->popToRootViewController(false);
        pulled();
    }
}

// The attempts run from cancelled through refused and offline to successful. That order matters:
// the list must still be full for each earlier one, because an empty list brings a different alert
// and no question.
TEST_F(HistoryListTest, ClearingAsksFirstThenDeletesEverythingOrSaysItFailed) {
    openHistory();
    pullUp();
    pulled();
    history->clearHistoryData();
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示/是否删除所有浏览记录"});
    ASSERT_TRUE(tapAlert("取消"));
    pulled();
    EXPECT_TRUE(server().requestsTo(kDeletePath).empty());

    // The refusal is in the reply's ErrorMessage and not in an HTTP status. The toast shows the
    // screen's own 清除失败, not the server's 删除失败.
    server().inject(kDeletePath,
                    devserver::Fault::replacePayload(R"({"ErrorMessage":{"ID":"1","Message":"删除失败"}})"));
    history->clearHistoryData();
    ASSERT_TRUE(tapAlert("确定"));
    settleRequests();
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"清除失败"});
    EXPECT_EQ(history->historyList.size(), 14u);
    EXPECT_EQ(ui::findShownLabel("暂无浏览记录"), nullptr);
    // Moves the clock past this toast, so that the later check finds 清除成功 alone.
    advance(kit::Toast::kDuration);

    sys::Reachability::setOverride(false);
    history->clearHistoryData();
    ASSERT_TRUE(tapAlert("确定"));
    pulled();
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示/当前暂无网络"});
    dismissAlerts();
    // Without this the last attempt would meet the offline alert again and delete nothing.
    sys::Reachability::setOverride(true);

    history->clearHistoryData();
    ASSERT_TRUE(tapAlert("确定"));
    settleRequests();
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"清除成功"});
    EXPECT_TRUE(history->historyList.empty());
    EXPECT_TRUE(history->footer->isHidden());
    // An empty list says so, with no lines under rows that are not there.
    EXPECT_NE(ui::findShownLabel("暂无浏览记录"), nullptr);
    EXPECT_EQ(table->separatorStyle(), kit::TableViewCellSeparatorStyle::None);
    EXPECT_EQ(history->currentIndex, 2u);  // a clear leaves the page counter
    // Two requests out of four attempts: the refused one and the successful one. The cancelled and
    // the offline attempt sent nothing.
    const auto sent = requestsTo(kDeletePath);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(sent[1].contains("ProductID"));

    // Nothing left: nothing to ask.
    pulled();
    history->clearHistoryData();
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示/暂无历史记录"});
    dismissAlerts();
    // Asks for page 1 again after the clear. The list staying empty shows that the records are
    // gone on the server and not just from the screen.
    pullDown();
    pulled();
    EXPECT_TRUE(history->historyList.empty());
}

TEST_F(HistoryListTest, SignOutEmptiesTheListWithoutARequest) {
    openHistory();
    pullUp();
    pulled();
    // Counted after both pages are in, so a further page request caused by the sign-out would show
    // as a difference.
    const auto asked = pageRequests().size();
    sys::NotificationCenter::defaultCenter().post("logoff");
    settle();
    EXPECT_TRUE(history->historyList.empty());
    EXPECT_EQ(history->currentIndex, 1u);
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    // Gives a request that might start late the time to do so before the counts are compared.
    runUntilIdle();
    EXPECT_EQ(pageRequests().size(), asked);
}

TEST_F(HistoryListTest, OverlappingPullsEachEndAndTheFirstPageWins) {
    openHistory();
    // The next page comes late, after the overlay of its request has gone.
    server().inject(kScanPath, devserver::Fault::delay(3));
    pullUp();
    // Takes the overlay away by hand while page 2 is still on its way, so that the second pull can
    // reach the table.
    hideLoading(*history);
    overlayGone();
    ASSERT_EQ(history->historyList.size(), 10u);
    pullDown();
    ASSERT_TRUE(history->footer->isRefreshing());
    ASSERT_TRUE(history->header->isRefreshing());
    pulled();
    const auto sent = pageRequests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1]["StartIndex"], 2);
    EXPECT_EQ(sent[2]["StartIndex"], 1);
    // Had the late page 2 been appended, there would be 14 entries. Its reply still has to stop
    // the footer's spinner.
    EXPECT_EQ(history->historyList.size(), 10u);
    EXPECT_EQ(history->currentIndex, 1u);
    EXPECT_FALSE(history->footer->isRefreshing());
    EXPECT_FALSE(history->header->isRefreshing());
}

TEST_F(HistoryListTest, AnOfflinePullEndsAndAPullUpGivesItsPageBack) {
    openHistory();
    sys::Reachability::setOverride(false);
    pullUp();
    pulled();
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示/当前暂无网络"});
    EXPECT_FALSE(history->footer->isRefreshing());
    EXPECT_EQ(history->currentIndex, 1u);
    dismissAlerts();
    pullDown();
    pulled();
    EXPECT_FALSE(history->header->isRefreshing());
    dismissAlerts();
    sys::Reachability::setOverride(true);
    pullUp();
    pulled();
    // The two offline pulls sent nothing: the count is the load's request plus this last pull.
    // That pull asks for page 2 because the offline one gave its page back.
    EXPECT_EQ(pageRequests().size(), 2u);
    EXPECT_EQ(pageRequests().back()["StartIndex"], 2);
}

TEST_F(HistoryListTest, AReplyToARequestSentBeforeASignOutIsDropped) {
    openHistory();
    // The delay keeps the reply away until the sign-out has been posted.
    server().inject(kScanPath, devserver::Fault::delay(0.3));
    pullUp();
    sys::NotificationCenter::defaultCenter().post("logoff");
    pulled();
    // The second request did go out, so the empty list below means that its reply was dropped, not
    // that nothing was asked.
    EXPECT_EQ(pageRequests().size(), 2u);
    EXPECT_TRUE(history->historyList.empty());
    EXPECT_EQ(history->currentIndex, 1u);
    EXPECT_FALSE(history->footer->isRefreshing());
}

TEST_F(HistoryListTest, TheSignOutObserverEndsWithTheScreen) {
    openHistory();
    std::weak_ptr<RVHistoryListVC> gone = history;
    // The window holds the stack, and the stack holds the screen. Both this and the fixture's own
    // references must go before the weak pointer can expire.
    window->setRootViewController(
        std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>()));
    history.reset();
    stack.reset();
    table.reset();
    pulled();
    ASSERT_TRUE(gone.expired());
    // Nothing is compared after this post. The test passes when the notification finds no observer
    // of the destroyed screen to call.
    sys::NotificationCenter::defaultCenter().post("logoff");
}

}  // namespace
}  // namespace ravo
