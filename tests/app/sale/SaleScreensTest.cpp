// The special-sale detail and date screens against the fixture servers.
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "account/RVLoginVC.h"
#include "api/RVClient.h"
#include "api/RVProductDetailService.h"
#include "booking/RVProdcutWebVC.h"
#include "foundation/DateTexts.h"
#include "foundation/Settings.h"
#include "kit/AlertView.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/TableView.h"
#include "kit/Toast.h"
#include "kit/URLOpener.h"
#include "parts/CalendarListView.h"
#include "parts/RVLoadingFailedView.h"
#include "sale/RVSSDetailDateVC.h"
#include "sale/RVSSOrderDetailVC.h"
#include "sale/RVSSProductDetailVC.h"
#include "sale/RVSSProductheaderCell.h"
#include "sale/StartTimeCell.h"
#include "sdk/EventHooks.h"
#include "support/UiDriver.h"
#include "sys/Device.h"
#include "sys/Reachability.h"

namespace ravo::test {
namespace {

using nlohmann::json;

// Requests are counted and faults are injected by these paths, so they must match what the screens
// send. With a stale path, the offline test's check that nothing was requested would pass without
// proving anything.
constexpr const char* kSaleDetail = "/Api/MobileProduct530/GetTemaiProductDetail";
constexpr const char* kLines = "/Api/MobileProduct501/GetTravelLines";
constexpr const char* kScreenSale = "9001";
// The fixture sale that has been taken off: its GoDate is 1990-01-01 and it brings no modules.
constexpr const char* kWithdrawn = "9007";

class SaleScreensTest : public ScreenTest {
protected:
    // The trail in GAStr is set before the screen opens. Pages opened from here extend it, so a
    // module page ends up with 浏览记录->行程介绍.
    std::shared_ptr<RVSSProductDetailVC> openDetail(const std::string& productId = kScreenSale) {
        auto screen = RVSSProductDetailVC::initWithProductService(serviceFor(productId));
        screen->GAStr = "浏览记录";
        open(screen);
        return screen;
    }
    // Takes the detail screen's place: the sale is requested on the service and settled first,
    // then the date screen is built on that same service. The product is therefore loaded before
    // the calendar asks for its departures.
    std::shared_ptr<RVSSDetailDateVC> openDates(const std::string& productId = kScreenSale) {
        auto service = serviceFor(productId);
        service->TemaiProductWithImageWidth("375", "603", {}, {});
        settleRequests();
        auto screen = RVSSDetailDateVC::initWithService(service);
        open(screen);
        return screen;
    }
    // Reads the newest alert. With none showing it gives an empty string, so a missing alert fails
    // the comparison instead of calling back() on an empty list.
    static std::string alertMessage() {
        const auto shown = ui::alerts();
        return shown.empty() ? std::string() : shown.back()->message();
    }
    // Tests that expect a second alert close the first one here; otherwise alertMessage could
    // return the old text and hide that nothing new appeared.
    void closeAlerts() {
        for (const auto& alert : ui::alerts()) ui::tapAlertButton(alert, "确定");
    }
    void backToRoot() {
        navigation->popToRootViewController(false);
        settle();
    }
    // The login screen is presented inside its own navigation controller, so it is found at the
    // front of that controller's stack. Null means that nothing is presented, or that something
    // other than a login is.
    std::shared_ptr<RVLoginVC> presentedLogin() {
        auto login = std::dynamic_pointer_cast<kit::NavigationController>(navigation->presentedViewController());
        return login ? std::dynamic_pointer_cast<RVLoginVC>(login->viewControllers().front()) : nullptr;
    }
};

TEST_F(SaleScreensTest, SectionsAreThreeAndTheModules) {
    auto screen = openDetail();
    auto table = screen->tableView.lock();
    EXPECT_FALSE(table->isHidden());
    EXPECT_FALSE(screen->bottomView.lock()->isHidden());
    // Three fixed sections plus one for each module: sale 9001 has three modules, giving 6, and
    // the withdrawn sale has none, giving 3.
    ASSERT_EQ(table->numberOfSections(), 6);
    EXPECT_EQ(screen->title(), "特卖会");
    backToRoot();
    EXPECT_EQ(openDetail(kWithdrawn)->tableView.lock()->numberOfSections(), 3);
}

TEST_F(SaleScreensTest, AModuleRowOpensItsPageWithoutSuffixAndShareLinksHaveOne) {
    auto screen = openDetail();
    const std::string host = "http://" + Settings::current().mobileWebHost;
    // Sections 0 to 2 are the fixed ones, so section 3 is the first module.
    screen->didSelectRowAtIndexPath(*screen->tableView.lock(), kit::IndexPath::forRow(0, 3));
    settle();
    auto web = topAs<RVProdcutWebVC>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->pdservice->infoStr, host + "/ProductModule/9001-11");
    EXPECT_EQ(web->title(), "行程介绍");
    EXPECT_EQ(web->GAStr, "浏览记录->行程介绍");
    navigation->popViewController(false);
    screen->ClickShareButton();
    // Sharing uses the same module address as the row, with .html added. A sale without modules
    // falls back to the temaihui address built from its product id, as checked below.
    EXPECT_EQ(sdk::EventHooks::shares().back().url, host + "/ProductModule/9001-11.html");
    EXPECT_EQ(sdk::EventHooks::shares().back().text, screen->pdservice->tProductDetail->RavoProductName.value_or("") +
                                                          " 快来看看");
    backToRoot();
    openDetail(kWithdrawn)->ClickShareButton();
    EXPECT_EQ(sdk::EventHooks::shares().back().url, host + "/temaihui-9007.html");
}

TEST_F(SaleScreensTest, AWithdrawnLineAlertsOnItsRowAndItsButton) {
    auto screen = openDetail(kWithdrawn);
    EXPECT_EQ(screen->pdservice->tProductDetail->GoDate, "1990-01-01");
    // The departure row and the order button must refuse in the same way: the same alert, and no
    // screen pushed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt == 0)
            screen->didSelectRowAtIndexPath(*screen->tableView.lock(), kit::IndexPath::forRow(0, 1));
        else
            screen->ClickAddOrderButton();
        settle();
        EXPECT_EQ(alertMessage(), "此线路已下架，请电话咨询");
        EXPECT_EQ(top(), screen);
        closeAlerts();
    }
    // Its marker date is no departure.
    auto row = std::dynamic_pointer_cast<StartTimeCell>(
        screen->tableView.lock()->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 1)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->statTimeLbl.lock()->text(), "暂无班期");
    // The reason's markup is gone before the row shows it.
    EXPECT_EQ(screen->pdservice->tProductDetail->Reason, "限时特价 温泉酒店 含早餐  售完即止");
}

TEST_F(SaleScreensTest, TheDepartureRowShowsTheChosenDayOnReturn) {
    auto screen = openDetail();
    // Asks the table for the cell again on every call, so the text read after coming back is the
    // row's current one and not that of a label held from before.
    auto row = [&] {
        return std::dynamic_pointer_cast<StartTimeCell>(
                   screen->tableView.lock()->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 1)))
            ->statTimeLbl.lock()
            ->text();
    };
    // Until a day is chosen the row shows GoDate as the server sent it; afterwards it shows the
    // chosen date passed through getWeekdate.
    EXPECT_EQ(row(), screen->pdservice->tProductDetail->GoDate);
    screen->ClickAddOrderButton();
    settleFor();
    ASSERT_TRUE(topAs<RVSSDetailDateVC>());
    // No day is tapped here: loading the departures already chooses the first one. The date is
    // copied before the pop so that the row can be compared with it.
    const std::string chosen = screen->pdservice->travels->TravelLineDate;
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(row(), getWeekdate(chosen));
}

TEST_F(SaleScreensTest, TheFavouriteGoesThroughTheGateWithTheRequestChosenAtTheTap) {
    auto screen = openDetail();
    ASSERT_EQ(screen->pdservice->tProductDetail->IsFavoriteProduct, "0");
    // Signed out, the tap brings up the login and the flag stays "0".
    screen->saveData();
    settle();
    auto login = presentedLogin();
    ASSERT_TRUE(login);
    login->loginWithUserName(kDemoUser, kDemoPassword);
    // Nothing taps the favourite again after login, so this request must be the one held back by
    // the gate. Waiting for it to be sent comes first; settling then delivers its answer.
    ASSERT_TRUE(runUntil([&] { return !requestsTo("/Api/MobileUser450/AddFavoriteProduct").empty(); }));
    settleRequests();
    EXPECT_EQ(screen->pdservice->tProductDetail->IsFavoriteProduct, "1");
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"关注成功"});
    // The whole toast list is compared next, so 关注成功 has to be gone before the second toast
    // appears.
    advance(1);
    screen->saveData();
    settleRequests();
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"取消关注成功"});
    EXPECT_EQ(screen->pdservice->tProductDetail->IsFavoriteProduct, "0");
    advance(1);
    // The flag is back at "0", so the next tap adds again and meets this fault. A failed add must
    // leave the flag as it was.
    server().inject("/Api/MobileUser450/AddFavoriteProduct",
                    devserver::Fault::httpStatus(500).withBody("<html>服务器错误</html>"));
    screen->saveData();
    settleRequests();
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"关注失败"});
    EXPECT_EQ(screen->pdservice->tProductDetail->IsFavoriteProduct, "0");
}

TEST_F(SaleScreensTest, TheCallDialsOnAPhoneAndNamesTheHotlineElsewhere) {
    auto screen = openDetail();
    const std::string hotline = Settings::current().hotline;
    for (const std::string model : {"iPhone", "iPad"}) {
        SCOPED_TRACE(model);
        auto facts = sys::Device::facts();
        facts.model = model;
        sys::Device::setFacts(facts);
        // Clears the addresses opened in the previous round; otherwise the iPad's check for none
        // would find the iPhone's call.
        kit::URLOpener::shared().reset();
        screen->ClickCallPhoneButton();
        settle();
        ASSERT_TRUE(ui::tapText("拨打电话（" + hotline + "）"));
        settle();
        if (model == "iPhone") {
            ASSERT_EQ(kit::URLOpener::shared().openedURLs().size(), 1u);
            EXPECT_EQ(kit::URLOpener::shared().openedURLs()[0].absoluteString().rfind("tel://", 0), 0u);
        } else {
            EXPECT_TRUE(kit::URLOpener::shared().openedURLs().empty());
            EXPECT_EQ(alertMessage(), "本设备不支持电话功能");
            closeAlerts();
        }
        advance(1);
    }
}

TEST_F(SaleScreensTest, OfflineOrFailedTheDetailStaysHidden) {
    // Set before the screen opens, because opening is what starts the request. Offline, the
    // request must not be sent at all, which differs from the failed answer tested further down.
    sys::Reachability::setOverride(false);
    auto offline = openDetail();
    EXPECT_EQ(alertMessage(), "当前暂无网络");
    EXPECT_TRUE(requestsTo(kSaleDetail).empty());
    EXPECT_TRUE(offline->tableView.lock()->isHidden());
    closeAlerts();
    sys::Reachability::setOverride(std::nullopt);
    backToRoot();

    server().inject(kSaleDetail, devserver::Fault::httpStatus(500).withBody("<html>服务器错误</html>"));
    auto screen = RVSSProductDetailVC::initWithProductService(serviceFor(kScreenSale));
    navigation->pushViewController(screen, false);
    settleRequests();
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"获取失败"});
    EXPECT_TRUE(screen->tableView.lock()->isHidden());
    EXPECT_TRUE(screen->bottomView.lock()->isHidden());
    // Unlike the date screen, a failed detail offers no retry view, just the toast.
    EXPECT_TRUE(viewsOf<RVLoadingFailedView>(screen->view()).empty());
}

TEST_F(SaleScreensTest, TheCalendarOpensOnTheFirstDepartureWhichIsChosen) {
    auto screen = openDates();
    ASSERT_TRUE(screen->productService->traveLines);
    const Travels first = screen->productService->traveLines->TravelLines.front();
    EXPECT_EQ(screen->productService->travels->TravelLineDate, first.TravelLineDate);
    const auto& shown = screen->calendarListView->pickerDate;
    // Characters 5 and 6 of the date are the month: "2016-08-15" gives "08", which stoul reads as
    // decimal 8.
    EXPECT_EQ(shown.month, std::stoul(first.TravelLineDate.substr(5, 2)));
    EXPECT_FALSE(screen->calendarListView->isHidden());
    EXPECT_EQ(screen->title(), "日期选择");
    // The calendar counts shares: the second departure is sold out.
    EXPECT_EQ(screen->productService->traveLines->TravelLines[1].RemainCount, "0");
}

// A departure without shares left says so as soon as it is chosen; booking stays open, since the
// calendar draws it as "ask" and the server decides.
TEST_F(SaleScreensTest, ASoldOutDepartureIsSaidAndStaysBookable) {
    auto screen = openDates();
    auto book = screen->btnBook.lock();
    ASSERT_TRUE(book);
    EXPECT_TRUE(book->isEnabled());
    const auto lines = screen->productService->traveLines->TravelLines;
    ASSERT_EQ(lines[1].RemainCount, "0");
    // Clears toasts left from opening, so the list compared below holds just what choosing the day
    // says.
    kit::Toast::dismissAll();
    screen->calendarListView->ClickDayView(lines[1]);
    settle();
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"剩余份数不足，请电询"});
    EXPECT_TRUE(book->isEnabled());
    // Signed out, booking goes on to the login gate.
    EXPECT_TRUE(ui::tap(book));
    settle();
    EXPECT_TRUE(presentedLogin());
}

TEST_F(SaleScreensTest, MonthsStepOverTheYear) {
    auto screen = openDates();
    // A reference, not a copy: the writes below set the calendar's own month, and the later reads
    // see what the arrows did to it.
    auto& shown = screen->calendarListView->pickerDate;
    shown.year = 2016;
    shown.month = 1;
    // Back from January 2016 must give December 2015, not month 0, and the step forward must undo
    // both the month and the year.
    screen->calendarListView->leftArrowTapped();
    EXPECT_EQ(shown.year, 2015u);
    EXPECT_EQ(shown.month, 12u);
    screen->calendarListView->rightArrowTapped();
    EXPECT_EQ(shown.year, 2016u);
    EXPECT_EQ(shown.month, 1u);
}

TEST_F(SaleScreensTest, AnEmptyDayKeepsTheChoiceAndNoDeparturesRefuseToBook) {
    auto screen = openDates();
    const std::string chosen = screen->productService->travels->TravelLineDate;
    // An empty optional is a day without a departure. It raises the alert and leaves the earlier
    // choice in place.
    screen->calendarListView->ClickDayView(std::nullopt);
    settle();
    EXPECT_EQ(alertMessage(), "当前没有日程哦");
    EXPECT_EQ(ui::alerts().back()->title(), "提示框");
    EXPECT_EQ(screen->productService->travels->TravelLineDate, chosen);
    closeAlerts();
    backToRoot();

    auto bare = openDates("9008");
    // An answer without departures still shows the calendar, whereas a failed request hides it.
    // Booking then has no day to use and stops with the alert.
    EXPECT_FALSE(bare->calendarListView->isHidden());
    bare->ClickYudingButton();
    settle();
    EXPECT_EQ(alertMessage(), "剩余份数不足，请电询");
    EXPECT_EQ(top(), bare);
}

TEST_F(SaleScreensTest, AFailedCalendarRetriesAndBookGoesThroughTheGate) {
    // openDates requests the sale detail first, but the fault is tied to the departures path, so
    // the product loads and just the calendar fails. The fault is used up by that request, which
    // lets the retry succeed.
    server().inject(kLines, devserver::Fault::httpStatus(500).withBody("<html>服务器错误</html>"));
    auto screen = openDates();
    EXPECT_TRUE(screen->calendarListView->isHidden());
    auto retry = viewsOf<RVLoadingFailedView>(screen->view());
    ASSERT_EQ(retry.size(), 1u);
    ASSERT_TRUE(ui::tap(retry[0]));
    settleFor();
    EXPECT_FALSE(screen->calendarListView->isHidden());

    screen->ClickYudingButton();
    settle();
    auto login = presentedLogin();
    ASSERT_TRUE(login);
    // The login is presented over the stack rather than pushed, so the date screen is still on top
    // while it waits.
    EXPECT_EQ(top(), screen);
    login->loginWithUserName(kDemoUser, kDemoPassword);
    // The order screen is pushed some time after the login succeeds, so the interface is settled
    // on each pass until it appears.
    ASSERT_TRUE(runUntil([&] {
        settle();
        return bool(topAs<RVSSOrderDetailVC>());
    }));
    // The same service object is handed on, carrying the product and the chosen departure into the
    // order.
    EXPECT_EQ(topAs<RVSSOrderDetailVC>()->pdservice, screen->productService);
}

}  // namespace
}  // namespace ravo::test
