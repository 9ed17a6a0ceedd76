/*
 * Provides the signed-in app, the screens and the server answers that the order tests start from.
 * SetUp builds a window with a navigation stack and signs in; openList pushes a list there, and
 * openDetail goes through such a list to reach an order, so a detail always has its list below it.
 * Both wait until the replies and animations are over. The faults for the next request must
 * therefore be set before a screen is opened, and a test that wants to look at a screen while it
 * loads has to push it itself.
 */
#include "OrdersTest.h"

#include <algorithm>

#include "api/RVMyHomeService.h"
#include "kit/AlertView.h"
#include "kit/Application.h"
#include "kit/NavigationController.h"
#include "kit/TableView.h"
#include "kit/Toast.h"
#include "kit/Window.h"
#include "model/RVOrderList.h"
#include "net/HttpClient.h"
#include "orders/RVOrderDetailVC.h"
#include "orders/RVOrderListVC.h"
#include "support/app/ScreenStage.h"
#include "sys/NotificationCenter.h"
#include "sys/RunLoop.h"

namespace ravo::test {

void OrdersTest::SetUp() {
    AppTest::SetUp();
    const auto stage = ScreenStage::open();
    // The stage is local, so its parts are kept in the fixture for the length of the test.
    fetcher = stage.images;
    window = stage.window;
    navigation = stage.navigation;
    // Comes before any screen, as the order requests carry the user's id and token. A failure here
    // ends SetUp, and the test body is then not run.
    ASSERT_TRUE(signIn());
    settle();
}

void OrdersTest::TearDown() {
    // The screens go first, while the application and the base they rest on still exist. The run
    // loop is reset last, after the steps that may still use it.
    navigation.reset();
    window.reset();
    kit::Toast::dismissAll();
    kit::Application::shared().reset();
    AppTest::TearDown();
    sys::RunLoop::main().reset();
}

void OrdersTest::finish() {
    // Replies come first because handling them starts the animations that the next step waits out.
    settleRequests();
    // Transitions end, and the loading overlay leaves at the end of its animation cycle.
    advance(5);
    settle();
}

std::shared_ptr<RVOrderListVC> OrdersTest::openList(std::uint64_t orderState, const std::string& breadcrumb) {
    auto service = std::make_shared<RVMyHomeService>();
    service->orderState = orderState;
    auto list = std::make_shared<RVOrderListVC>(service);
    // Set before the push, so the trail is there when the screen appears.
    list->GAStr = breadcrumb;
    navigation->pushViewController(list, false);
    finish();
    return list;
}

std::shared_ptr<RVOrderDetailVC> OrdersTest::openDetail(const std::string& orderId) {
    auto list = openList(2);
    // Refers to the vector inside the service, so later pages show up in it. Loading may move the
    // rows, which is why listed() searches again each time and no iterator is kept across a load.
    auto& rows = *list->service->orderList;
    auto listed = [&] {
        return std::find_if(rows.begin(), rows.end(),
                            [&](const RVOrderList& row) { return row.OrderID == orderId; });
    };
    // Older orders are on later pages.
    for (std::uint64_t page = 2; listed() == rows.end() && page <= 3; ++page) {
        list->setCurrentIndex(page);
        list->loadData();
        finish();
    }
    const auto found = listed();
    // ASSERT cannot be used in a function that returns a value, so the miss is reported here and
    // callers check for null.
    EXPECT_NE(found, rows.end()) << orderId;
    if (found == rows.end()) return nullptr;
    auto table = list->tableView.lock();
    // Calls the selection handler directly, so the row need not be on screen.
    list->didSelectRowAtIndexPath(*table, kit::IndexPath{0, static_cast<int>(found - rows.begin())});
    finish();
    return std::dynamic_pointer_cast<RVOrderDetailVC>(navigation->topViewController());
}

std::shared_ptr<kit::ViewController> OrdersTest::top() const {
    return navigation->topViewController();
}

std::shared_ptr<kit::TableViewCell> OrdersTest::cellAt(kit::TableView& table, int section, int row) {
    const kit::IndexPath path{section, row};
    // A row outside the visible part may have no cell yet, so it is scrolled in and laid out
    // before it is asked for. This moves the table's offset.
    table.scrollToRowAtIndexPath(path, kit::TableViewScrollPosition::None, false);
    table.layoutIfNeeded();
    return table.cellForRowAtIndexPath(path);
}

void OrdersTest::answerOnce(const std::string& action, const nlohmann::json& payload) {
    // An old-generation reply is its whole body, success marked by its error id "0".
    nlohmann::json body = payload;
    // Added to a copy, replacing an ErrorMessage the payload may already have.
    body["ErrorMessage"] = {{"ID", "0"}, {"Message", ""}};
    server().inject(action, devserver::Fault::replacePayload(body.dump()));
}

void OrdersTest::failOnce(const std::string& action) {
    server().inject(action, devserver::Fault::dropConnection());
}

void OrdersTest::payOnServer(const std::string& code) {
    const auto address =
        net::URL::fromString(server().baseUrl(devserver::Role::Web) + "/QuickPayBank/" + code + "-" + kDemoUserID);
    net::Request request(*address, "POST");
    request.headers.push_back({"Content-Type", "application/x-www-form-urlencoded"});
    request.body = "cardNo=4367420012345678&cvv=123";
    bool done = false;
    net::RequestCallbacks callbacks;
    // Success and failure both end the wait. What the payment did is for the caller to check on
    // the order.
    callbacks.completed = [&](const net::Response&) { done = true; };
    callbacks.failed = [&](const net::Error&) { done = true; };
    net::HttpClient::shared().send(request, std::move(callbacks));
    EXPECT_TRUE(runUntil([&] { return done; }));
}

}  // namespace ravo::test
