/*
 * Shows each sub-order of the service's orderDetail as a table section of three text rows and
 * takes the unpaid ones to payment. A tap on a pay button runs payMehotd, which builds the address
 * with payAddress and pushes the pay screen. A payment notification comes back through paySuccess
 * to paymentReported, which fetches the order again and lets showReloadedOrder either redraw or
 * return to the order list. dataArray is a text copy of orderDetail, so initWithData must run
 * after orderDetail changes and before the table redraws. The isLastOrder flag is shared through
 * the client instance, beyond this screen.
 */
#include "orders/RVOrderSubListVC.h"

#include <nlohmann/json.hpp>

#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "api/RVProductDetailService.h"
#include "foundation/ColorHelpers.h"
#include "foundation/Conversion.h"
#include "foundation/EventHooks.h"
#include "foundation/Settings.h"
#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/TableView.h"
#include "orders/FreeTourOrder.h"
#include "orders/OrderNibs.h"
#include "orders/RVOrderDetailCell.h"
#include "orders/RVOrderListVC.h"
#include "parts/ViewControllerHUD.h"
#include "payment/RVPayVC.h"
#include "sys/Bundle.h"
#include "sys/RunLoop.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVOrderSubListVC";
// Index of the state text in the rows initWithData builds (0 code, 1 amount, 2 state). The pay
// button sits on this row, so the two must change together.
constexpr int kStateRow = 2;

std::string textOf(const JsonValue& value) {
    return toString(value.get()).value_or("");
}

}  // namespace

RVOrderSubListVC::RVOrderSubListVC(std::shared_ptr<RVMyHomeService> service)
    : OrderScreen(std::string(kNibName)), service(std::move(service)) {}

void RVOrderSubListVC::registerNib() {
    kit::Nib::registerNib(kNibName, [](const std::shared_ptr<kit::Object>& owner) {
        return tableScreenNib<RVOrderSubListVC>(owner, ColorRGBWithString("#f5f5f5"));
    });
}

// Counts 0 without an orderDetail, which gives the table no sections and makes payMehotd turn down
// any index.
std::uint64_t RVOrderSubListVC::subOrderCount() const {
    return service->orderDetail ? service->orderDetail->OrderSonList.size() : 0;
}

void RVOrderSubListVC::viewDidLoad() {
    OrderScreen::viewDidLoad();
    setTitle("支付清单");
    // The texts have to be ready before the table asks for its rows.
    initWithData();
    if (auto table = tableView.lock()) {
        table->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
        table->setBackgroundView(std::make_shared<kit::ImageView>(gfx::Image::named("bg_orderPay.png")));
    }
    RVClient::shareInstance()->payState = 3;
    auto& center = sys::NotificationCenter::defaultCenter();
    // One handler serves both notifications. It holds the screen weakly, so being registered does
    // not keep the screen alive.
    const auto reported = [weak = kit::weakOf(this)](const auto&) {
        if (auto self = weak.lock()) self->paySuccess();
    };
    excreteObserver_ = center.addObserver(this, "PayExcreteSuccess", reported);
    // The gift card's report is the pay page's: both end on page 1 of all orders once all is paid.
    giftCardObserver_ = center.addObserver(this, "payDaijinkaSuccess", reported);
}

void RVOrderSubListVC::viewWillAppear(bool animated) {
    OrderScreen::viewWillAppear(animated);
    // payMehotd may have raised this flag for the pay screen on top; coming back clears it, so the
    // next payment starts from false.
    RVClient::shareInstance()->isLastOrder = false;
}

void RVOrderSubListVC::initWithData() {
    // Cleared first because this runs again after a reload; otherwise the old sub-orders would
    // stay in front of the new ones.
    dataArray.clear();
    if (!service->orderDetail) return;
    for (const RVOrderSonList& sub : service->orderDetail->OrderSonList) {
        dataArray.push_back({"订单号:" + shown(sub.OrderSonCode.get()), "金额:" + shown(sub.OrderSonAmt.get()),
                             textOf(sub.OrderStatusFlg) == "0" ? "状态:未支付" : "状态:已支付"});
    }
}

int RVOrderSubListVC::numberOfSectionsInTableView(kit::TableView&) {
    return static_cast<int>(subOrderCount());
}

int RVOrderSubListVC::numberOfRowsInSection(kit::TableView&, int section) {
    // Sections are counted from orderDetail but rows from dataArray, so a section that has no
    // texts yet reports 0 rows.
    const auto index = static_cast<std::size_t>(section);
    return index < dataArray.size() ? static_cast<int>(dataArray[index].size()) : 0;
}

std::shared_ptr<kit::TableViewCell> RVOrderSubListVC::cellForRowAtIndexPath(kit::TableView& table,
                                                                           const kit::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<RVOrderDetailCell>(
        table.dequeueReusableCellWithIdentifier(RVOrderDetailCell::kReuseIdentifier));
    if (!cell) cell = RVOrderDetailCell::create();
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // A dequeued cell may come from another row, so the arrow, the text and the pay button are set
    // afresh on every call, and an index out of range writes an empty text instead of leaving the
    // old one.
    if (cell->seachMoreImageView) cell->seachMoreImageView->setHidden(true);
    const auto section = static_cast<std::size_t>(indexPath.section);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (auto label = cell->NameLabel.lock())
        label->setText(section < dataArray.size() && row < dataArray[section].size() ? dataArray[section][row] : "");
    // A negative index is dropped before the cast to unsigned, which would turn it into a huge
    // number.
    cell->setDataSourceWithButtonBlock(
        [weak = kit::weakOf(this)](long tapped) {
            if (auto self = weak.lock(); self && tapped >= 0) self->payMehotd(static_cast<std::uint64_t>(tapped));
        },
        indexPath);
    // Read without a test because sections are counted from orderDetail: with none there is no row
    // to draw.
    const auto& subs = service->orderDetail->OrderSonList;
    const bool unpaid = section < subs.size() && textOf(subs[section].OrderStatusFlg) == "0";
    if (auto button = cell->payButton.lock()) button->setHidden(!(indexPath.row == kStateRow && unpaid));
    return cell;
}

// The index must be below subOrderCount(), as payMehotd checks, since at() throws past the end.
// OrderID 12 with OrderSonID 3 gives the code "S_12_3". A free tour order gets a page built on its
// ProductID; other orders, and a service with no selected order, get the booking host's page with
// the user's ID and the app version.
std::string RVOrderSubListVC::payAddress(std::uint64_t index) const {
    const RVOrderSonList& sub = service->orderDetail->OrderSonList.at(index);
    const std::string code = "S_" + textOf(sub.OrderID) + "_" + textOf(sub.OrderSonID);
    const std::string subCode = formatted(sub.OrderSonCode.get());
    const Settings& settings = Settings::current();
    const RVOrderList* row = service->order ? &*service->order : nullptr;
    if (row && isFreeTourOrder(*row)) {
        return "http://" + settings.webSiteHost + "/trip/wap/proc_three/" + formatted(row->ProductID) +
               "?orderId=" + code + "&code=" + subCode;
    }
    const std::string host = settings.bookingWebHost;
    return "http://" + host + "/touch_cookie?url=http://" + host + "/touch_three/" + code + "/" +
           formatted(RVClient::shareInstance()->UserID) + "&code=" + subCode +
           "&version=" + sys::Bundle::shortVersionString();
}

void RVOrderSubListVC::payMehotd(std::uint64_t index) {
    if (index >= subOrderCount()) return;
    selectIndex = index;
    auto client = RVClient::shareInstance();
    // payCounts1 already includes the payment about to start: with 3 sub-orders and 2 paid it
    // returns 3, so this one is the last. The flag is set before the pay screen is created.
    if (payCounts1() == subOrderCount()) client->isLastOrder = true;
    auto payService = std::make_shared<RVProductDetailService>();
    payService->infoStr = payAddress(index);
    payService->homeService = service;
    auto host = std::make_shared<RVPayVC>(payService);
    host->setTitle("订单支付");
    host->GAStr = GAStr + "->订单支付";
    sendViewNameWithName(host->GAStr);
    if (auto navigation = navigationController()) navigation->pushViewController(host, true);
}

std::uint64_t RVOrderSubListVC::payCounts1() const {
    std::uint64_t paid = 0;
    if (service->orderDetail) {
        for (const RVOrderSonList& sub : service->orderDetail->OrderSonList) paid += textOf(sub.OrderStatusFlg) == "1";
    }
    // The extra one stands for the payment being started. A caller that wants the number already
    // paid takes it off again, as showReloadedOrder does; without an orderDetail the result is 1.
    return paid + 1;
}

// Hands the reload to the main run loop instead of doing it inside the notification, and checks
// again there that the screen still exists.
void RVOrderSubListVC::paySuccess() {
    sys::RunLoop::main().post([weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->paymentReported();
    });
}

void RVOrderSubListVC::paymentReported() {
    if (!service->orderDetail) return;
    // A report says only that a payment page closed: the server says what was paid.
    const std::string orderId = service->order ? service->order->OrderID.value_or("") : std::string();
    showLoadingWithMessage(*this);
    // Held weakly, unlike the order list's requests: if the screen is gone when the reply comes,
    // the reply is dropped and orderDetail stays as it was.
    std::weak_ptr<RVOrderSubListVC> weak = kit::weakOf(this);
    service->getOrderDetailWithOrderID(
        orderId,
        [weak](const RVOrderDetail& detail) {
            auto self = weak.lock();
            if (!self) return;
            hideLoading(*self);
            // Replaced before showReloadedOrder, which counts the paid sub-orders from it. A
            // failure leaves the old detail in place and offers to run the whole reload again.
            self->service->orderDetail = detail;
            self->showReloadedOrder();
        },
        [weak](const std::optional<std::string>&, const std::optional<std::string>&) {
            auto self = weak.lock();
            if (!self) return;
            hideLoading(*self);
            showLoadFailedWithBlock(*self, [weak] {
                if (auto again = weak.lock()) again->paymentReported();
            });
        });
}

void RVOrderSubListVC::showReloadedOrder() {
    // Without the test for more than 0, an order with no sub-orders would count as fully paid, 0
    // being equal to 0. With 3 of 3 paid, payCounts1 gives 4 and 4 - 1 matches.
    const bool allPaid = subOrderCount() > 0 && payCounts1() - 1 == subOrderCount();
    if (!allPaid) {
        initWithData();
        if (auto table = tableView.lock()) table->reloadData();
        return;
    }
    auto navigation = navigationController();
    auto list = navigation ? RVOrderListVC::topmostIn(*navigation) : nullptr;
    if (!list) return;
    // Page 1: asking the page the list is on again would list that page's orders twice.
    list->setCurrentIndex(1);
    // The state goes to the list's own service, where reloadData reads it to set the condition
    // that loadData then sends.
    list->service->orderState = 2;
    list->reloadData();
    list->loadData();
    navigation->popToViewController(list, true);
}

}  // namespace ravo
