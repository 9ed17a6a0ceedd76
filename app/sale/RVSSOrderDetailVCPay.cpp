// The order form's payment, for the order just placed: the special sale's five channels.
#include "sale/RVSSOrderDetailVC.h"

#include "foundation/Conversion.h"
#include "foundation/JsonRead.h"
#include "foundation/RVClient.h"

namespace ravo {

SpecialSalePayment RVSSOrderDetailVC::payment() const {
    const nlohmann::json* reply = dataDic.get();
    auto text = [reply](const char* key) { return toString(jsonField(reply, key)).value_or(""); };
    return {{{"orderid", text("OrderId")},
             {"ordercode", text("orderCode")},
             {"pname", text("ProductName")},
             {"prepayment", text("prepayMent")}},
            pdservice,
            GAStr + "->订单支付"};
}

void RVSSOrderDetailVC::showPaySheet() {
    SalePaySheet::show([weak = kit::weakOf(this)](long index) {
        if (auto self = weak.lock()) self->ClickIndex(index);
    });
}

void RVSSOrderDetailVC::ClickIndex(long index) {
    if (index == kAlipayIndex) {
        // Alipay announces a success under the name of the pay state it starts in (the form sets
        // none), a failure as "payCancel". Only the outcome of this payment is the form's: it
        // stops listening once it has one, so another screen's payment later is not taken over.
        auto& center = sys::NotificationCenter::defaultCenter();
        auto weak = kit::weakOf(this);
        payStateSuccess_ = center.addObserver(this, RVClient::getNontStateString(RVClient::shareInstance()->payState),
                                              [weak](const sys::Notification&) {
                                                  if (auto self = weak.lock()) self->alipayOutcome(true);
                                              });
        payCancel_ = center.addObserver(this, "payCancel", [weak](const sys::Notification&) {
            if (auto self = weak.lock()) self->alipayOutcome(false);
        });
    }
    if (index == kWeChatIndex) {
        // WeChat tells this app no outcome: back from it, the orders show the order as the server has it.
        weChatReturn_ = sys::NotificationCenter::defaultCenter().addObserver(
            this, "appDidBecomeAcive", [weak = kit::weakOf(this)](const sys::Notification&) {
                auto self = weak.lock();
                if (!self) return;
                self->weChatReturn_ = {};
                if (self->isViewLoaded() && self->view()->window()) self->showOrderList(2);
            });
    }
    SalePaySheet::payBy(kit::sharedOf(this), payment(), index);
}

void RVSSOrderDetailVC::alipayOutcome(bool paid) {
    payStateSuccess_ = {};
    payCancel_ = {};
    if (paid) {
        paySuccess();
    } else {
        payCancel();
    }
}

}  // namespace ravo
