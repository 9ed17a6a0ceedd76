// The order detail's roads into the agency's pages and the payment channels.
#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "api/RVProductDetailService.h"
#include "foundation/Conversion.h"
#include "foundation/Settings.h"
#include "kit/NavigationController.h"
#include "orders/FreeTourOrder.h"
#include "orders/RVOrderDetailVC.h"
#include "orders/RVOrderSubListVC.h"
#include "payment/RVPayVC.h"
#include "payment/SalePaySheet.h"
#include "sys/NumberScan.h"

namespace ravo {

namespace {

// Lets the address code below join optional ids without testing each one; formatted decides how an
// absent value is written.
std::string text(const std::optional<std::string>& value) {
    return formatted(value);
}

}  // namespace

// Needs both the list row and the loaded detail, and does nothing until both are there. The row
// decides which site handles the order; the order code comes from the detail.
void RVOrderDetailVC::completeTravellers() {
    if (!service->order || !service->orderDetail) return;
    const RVOrderList& row = *service->order;
    const RVOrderDetail& detail = *service->orderDetail;
    const Settings& settings = Settings::current();
    auto payService = std::make_shared<RVProductDetailService>();
    if (isFreeTourOrder(row)) {
        // Product 12, order 34 and code A5 end in
        // "proc_two/12?bxminprice=0&type=yi&orderId=34&code=A5", followed by the source and
        // channel.
        payService->infoStr = "http://" + settings.webSiteHost + "/trip/wap/proc_two/" + text(row.ProductID) +
                              "?bxminprice=0&type=yi&orderId=" + text(row.OrderID) + "&code=" +
                              text(detail.OrderCode) + "&source=iphone&channel=0";
    } else {
        const std::string& host = settings.bookingWebHost;
        payService->infoStr = "http://" + host + "/touch_cookie?url=http://" + host + "/touch_two/" +
                              text(detail.OrderID) + "/" + text(RVClient::shareInstance()->UserID) +
                              "&code=" + text(detail.OrderCode) + "&source=iphone&channel=0";
    }
    openPayHost(payService, "填写游客信息");
}

// The cases are tried in order: sub-orders first, then class 41, then the web page. An order of
// class 41 that has sub-orders therefore goes to the list and never reaches the sale sheet.
void RVOrderDetailVC::payOrder() {
    if (!service->order || !service->orderDetail) return;
    const RVOrderList& row = *service->order;
    auto client = RVClient::shareInstance();
    if (!service->orderDetail->OrderSonList.empty()) {
        // payState lives on the shared client, not on this screen, so it is set before the next
        // screen opens: 3 for the sub-order list, 2 for the web page. The sale sheet branch leaves
        // it as it was.
        client->payState = 3;
        push(std::make_shared<RVOrderSubListVC>(service), "取消支付");
        return;
    }
    if (sys::integerValue(row.RavoTravelClassID) == 41) {
        // A negative index is dropped before the cast, which would turn -1 into the largest
        // unsigned value. The weak capture lets the screen go while the sheet is open.
        SalePaySheet::show([weak = kit::weakOf(this)](long index) {
            if (auto self = weak.lock(); self && index >= 0) self->ClickIndex(static_cast<std::uint64_t>(index));
        });
        return;
    }
    client->payState = 2;
    const Settings& settings = Settings::current();
    auto payService = std::make_shared<RVProductDetailService>();
    if (isFreeTourOrder(row)) {
        payService->infoStr = "http://" + settings.webSiteHost + "/trip/wap/proc_three/" + text(row.ProductID) +
                              "?bxMinPrice=0&type=yi&orderId=" + text(row.OrderID) + "&code=" +
                              text(row.OrderCode) + "&source=iphone&channel=0";
    } else {
        const std::string& host = settings.bookingWebHost;
        payService->infoStr = "http://" + host + "/touch_cookie?url=http://" + host + "/touch_three/" +
                              text(row.OrderID) + "/" + text(client->UserID) + "&code=" + text(row.OrderCode);
    }
    openPayHost(payService, "订单支付");
}

// The title serves twice: as the heading of the page and, through push, as the last step of its
// GAStr.
void RVOrderDetailVC::openPayHost(const std::shared_ptr<RVProductDetailService>& payService,
                                  const std::string& title) {
    auto host = std::make_shared<RVPayVC>(payService);
    host->setTitle(title);
    push(host, title);
}

// Put together when a choice is made, not when the sheet opens, so it uses the detail loaded last.
// The amount is passed on as the detail's own text, without the sign and format the rows add. If
// no detail is loaded, the order fields stay unfilled while the bank service and breadcrumb are
// still set.
SpecialSalePayment RVOrderDetailVC::specialSalePayment() const {
    SpecialSalePayment payment;
    if (const auto& detail = service->orderDetail) {
        payment.order = {{"orderid", detail->OrderID.value_or("")},
                         {"ordercode", detail->OrderCode.value_or("")},
                         {"pname", detail->ProductName.value_or("")},
                         {"prepayment", detail->PrepayMent.value_or("")}};
    }
    payment.bankService = std::make_shared<RVProductDetailService>();
    payment.bankBreadcrumb = GAStr + "->产品页";
    return payment;
}

void RVOrderDetailVC::ClickIndex(std::uint64_t index) {
    // Undoes the cast made in the sheet's callback; the index was checked there, so the value
    // comes back unchanged.
    SalePaySheet::payBy(kit::sharedOf(this), specialSalePayment(), static_cast<long>(index));
}

}  // namespace ravo
