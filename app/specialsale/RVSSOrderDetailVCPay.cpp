// The order form's payment channels, for the order just placed.
#include "specialsale/RVSSOrderDetailVC.h"

#include "api/RVProductDetailService.h"
#include "booking/RVProdcutWebVC.h"
#include "foundation/Conversion.h"
#include "foundation/JsonRead.h"
#include "foundation/RVClient.h"
#include "foundation/Settings.h"
#include "kit/NavigationController.h"
#include "payment/FenAmount.h"
#include "payment/PayViewController.h"
#include "payment/PaymentChannels.h"
#include "payment/RVWebViewPayVC.h"

namespace ravo {

namespace {

// The pay dictionary of the channels, from the submission's reply.
PayOrder payOrder(const nlohmann::json* reply) {
    // A field that toString cannot turn into text becomes "", so the four keys are present in each
    // order and the at() calls in ClickIndex cannot throw.
    auto text = [reply](const char* key) { return toString(jsonField(reply, key)).value_or(""); };
    // The left-hand keys are the pay dictionary's, the right-hand ones the reply's own spelling
    // with its mixed capitals; the two sets are not interchangeable.
    return {{"orderid", text("OrderId")},
            {"ordercode", text("orderCode")},
            {"pname", text("ProductName")},
            {"prepayment", text("prepayMent")}};
}

}  // namespace

// Reads the order afresh from dataDic on each call and starts the channel at `index`. Channels 0,
// 1 and 4 push a screen of their own, and without a navigation controller that screen is simply
// dropped. Channels 2 and 3 hand the order to paySpecialSaleOrder with this screen. Another index
// does nothing.
void RVSSOrderDetailVC::ClickIndex(long index) {
    const PayOrder order = payOrder(dataDic.get());
    const auto client = RVClient::shareInstance();
    // Without a user id the part after the dash stays empty: order 123 gives "/CcbPayBank/123-".
    const std::string user = client->UserID.value_or("");
    const std::string payWeb = "http://" + Settings::current().payWebHost;
    auto navigation = navigationController();
    switch (index) {
        case 0: {
            // The bank page's address travels in the product service shared with the new screen,
            // not through a setter as in case 1, and replaces what infoStr held before.
            pdservice->infoStr = payWeb + "/CcbPayBank/" + order.at("orderid") + "-" + user;
            auto bank = std::make_shared<RVProdcutWebVC>(pdservice);
            bank->GAStr = GAStr + "->订单支付";
            if (navigation) navigation->pushViewController(bank, true);
            break;
        }
        case 1: {
            auto card = std::make_shared<RVWebViewPayVC>();
            // Order 123 of user 45 gives the path "/QuickPayBank/123-45?source=iphone&channel=0".
            card->setInfoStr(payWeb + "/QuickPayBank/" + order.at("orderid") + "-" + user + "?source=iphone&channel=0");
            if (navigation) navigation->pushViewController(card, true);
            break;
        }
        case 2: {
            // Alipay announces a success under the name of the pay state it starts in.
            payStateSuccess_ = sys::NotificationCenter::defaultCenter().addObserver(
                this, RVClient::getNontStateString(client->payState), [weak = kit::weakOf(this)](const sys::Notification&) {
                    // The block holds the screen weakly, so waiting for a payment does not keep a
                    // closed screen alive.
                    if (auto self = weak.lock()) self->paySuccess();
                });
            // Started after the observer is in place, so that an early success is not missed. The
            // observer listens for the pay state read just above, so a change of payState in
            // between would make it wait for the wrong name.
            paySpecialSaleOrder(kit::sharedOf(this), PayChannel::Alipay, order);
            break;
        }
        case 3:
            paySpecialSaleOrder(kit::sharedOf(this), PayChannel::WeChatPay, order);
            break;
        case 4: {
            // The server's amount, to the fen.
            auto giftCard = std::make_shared<PayViewController>();
            giftCard->setNRemainMoney(fenFromText(order.at("prepayment")));
            giftCard->setOrderID(order.at("orderid"));
            giftCard->setOrderSonID("0");
            if (navigation) navigation->pushViewController(giftCard, true);
            break;
        }
        default:
            break;
    }
}

}  // namespace ravo
