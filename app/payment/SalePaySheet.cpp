/*
 * Offers the five payment channels and starts the chosen one. The index given by show is the one
 * payBy expects, so the sheet's captions and the Channel values must keep the same order. payBy
 * checks the order first, then either pushes a page for the bank, card or gift card, or hands the
 * order to paySpecialSaleOrder.
 */
#include "payment/SalePaySheet.h"

#include "api/RVClient.h"
#include "api/RVProductDetailService.h"
#include "booking/RVProdcutWebVC.h"
#include "foundation/FenAmount.h"
#include "foundation/Settings.h"
#include "kit/NavigationController.h"
#include "parts/RVBaseVC.h"
#include "parts/RVPhotoActionSheet.h"
#include "payment/PayViewController.h"
#include "payment/RVWebViewPayVC.h"

namespace ravo {

namespace {

// Values are positions in the sheet's list, counted from 0; moving a caption means moving its
// value too. Bank and GiftCard also serve as the range limits in payBy.
enum Channel : long { Bank = 0, QuickPay, Alipay, WeChatPay, GiftCard };

std::string valueOf(const PayOrder& order, const char* key) {
    // A missing key reads as empty text, the same as a key with an empty value.
    const auto found = order.find(key);
    return found == order.end() ? std::string() : found->second;
}

void push(const std::shared_ptr<RVBaseVC>& screen, const std::shared_ptr<kit::ViewController>& next) {
    if (auto navigation = screen->navigationController()) navigation->pushViewController(next, true);
}

}  // namespace

void SalePaySheet::show(std::function<void(long index)> chosen) {
    RVPhotoActionSheet::initIndexBlock(std::move(chosen))
        ->showWithDataList({"建行手机支付", "信用卡快捷支付", "支付宝支付", "微信支付", "代金卡支付"});
}

void SalePaySheet::payBy(const std::shared_ptr<RVBaseVC>& screen, const SpecialSalePayment& payment,
                         long index, PayStarted started) {
    if (!screen || index < Bank || index > GiftCard) return;
    const PayOrder& order = payment.order;
    const std::string orderId = valueOf(order, "orderid");
    // Half an order would reach the channels under another order's numbers or amount.
    if (!isPayableOrder(order, 0)) {
        showParameterError();
        return;
    }
    // With no user id the address simply ends after the dash, as in "812-".
    const std::string user = RVClient::shareInstance()->UserID.value_or("");
    const std::string payHost = "http://" + Settings::current().payWebHost;
    switch (index) {
        case Bank: {
            // A service that is passed in is reused and its infoStr overwritten; a new one is made
            // only when none is given.
            auto service = payment.bankService ? payment.bankService : std::make_shared<RVProductDetailService>();
            service->infoStr = payHost + "/CcbPayBank/" + orderId + "-" + user;
            auto page = std::make_shared<RVProdcutWebVC>(service);
            page->GAStr = payment.bankBreadcrumb;
            push(screen, page);
            break;
        }
        case QuickPay: {
            auto page = std::make_shared<RVWebViewPayVC>();
            // The query is required here: the page appends its own parameters with "&".
            page->setInfoStr(payHost + "/QuickPayBank/" + orderId + "-" + user + "?source=iphone&channel=0");
            push(screen, page);
            break;
        }
        case Alipay:
        case WeChatPay:
            paySpecialSaleOrder(screen, index == Alipay ? PayChannel::Alipay : PayChannel::WeChatPay, order,
                                std::move(started));
            break;
        // The range check above leaves only GiftCard for this branch.
        default: {
            auto page = std::make_shared<PayViewController>();
            page->setNRemainMoney(fenFromText(valueOf(order, "prepayment")));
            page->setOrderID(orderId);
            page->setOrderSonID("0");
            push(screen, page);
        }
    }
}

}  // namespace ravo
