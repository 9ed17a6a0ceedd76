#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/app/AppTest.h"

namespace kit {
class FakeImageFetcher;
class NavigationController;
class TableView;
class TableViewCell;
class View;
class ViewController;
class Window;
}  // namespace kit

namespace ravo {
class RVMyHomeService;
class RVOrderDetailVC;
class RVOrderListVC;
}  // namespace ravo

namespace ravo::test {

// The order, comment and traveller screens against the fixture servers: a visible window with a
// navigation stack (a plain root, as the "My" page would be), the app's interface files
// registered, pictures never fetched, and the demo user signed in.
class OrdersTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pushes a new order list of the state on a new service, as the "My" page does, and waits
    // for its first page.
    std::shared_ptr<RVOrderListVC> openList(std::uint64_t orderState, const std::string& breadcrumb = "我的");
    // Opens the detail of the listed order `orderId` through a list of all orders.
    std::shared_ptr<RVOrderDetailVC> openDetail(const std::string& orderId);
    // Runs the requests out and lets animations and the loading overlay end.
    void finish();

    std::shared_ptr<kit::ViewController> top() const;
    // The cell shown for a row, after a layout pass.
    std::shared_ptr<kit::TableViewCell> cellAt(kit::TableView& table, int section, int row);
    // A reply payload for the action's next answer (the fixture's data otherwise).
    void answerOnce(const std::string& action, const nlohmann::json& payload);
    // The action's next request fails on the way (old-generation actions read no HTTP status).
    void failOnce(const std::string& action);
    // Pays what is due on an order ("<OrderID>") or a part ("S_<OrderID>_<OrderSonID>") of the demo
    // user on the card page, as if the user had paid elsewhere.
    void payOnServer(const std::string& code);

    static constexpr const char* kListAction = "/Api/MobileOrder450/GetV5OrderListByUserID";
    static constexpr const char* kDetailAction = "/Api/MobileOrder450/GetOrderDetailByID";
    static constexpr const char* kCancelAction = "/Api/MobileOrder450/CancelOrder";

    // Pictures are asked of it and held until a test answers them.
    std::shared_ptr<kit::FakeImageFetcher> fetcher;
    std::shared_ptr<kit::Window> window;
    std::shared_ptr<kit::NavigationController> navigation;
};

}  // namespace ravo::test
