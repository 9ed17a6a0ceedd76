// The order form's payment, for the order it placed: the special sale's five channels, and the
// order read again where a channel tells nothing back.
#include "api/OrderPaidCheck.h"
#include "api/RVClient.h"
#include "foundation/Conversion.h"
#include "foundation/JsonRead.h"
#include "kit/Toast.h"
#include "parts/AppReturn.h"
#include "sale/RVSSOrderDetailVC.h"

namespace ravo {

namespace {

// Up as long as an error: a payment's outcome is what the user must be able to read.
constexpr const char* kPaidMessage = "支付成功";

}  // namespace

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
    // A new choice drops what an earlier one listened for; a channel is listened to only once it
    // really has the payment, so a failed start leaves nothing behind.
    payStateSuccess_ = {};
    payCancel_ = {};
    weChatReturn_ = {};
    auto weak = kit::weakOf(this);
    PayStarted started;
    if (index == kAlipayIndex) {
        started = [weak] {
            if (auto self = weak.lock()) self->observeAlipay();
        };
    } else if (index == kWeChatIndex) {
        started = [weak] {
            if (auto self = weak.lock()) self->observeWeChatReturn();
        };
    }
    SalePaySheet::payBy(kit::sharedOf(this), payment(), index, std::move(started));
}

void RVSSOrderDetailVC::observeAlipay() {
    // Alipay announces a success under the name of the pay state it starts in (the form sets
    // none), a failure as "payCancel". Only the outcome of this payment is the form's: it stops
    // listening once it has one, and takes none while another screen is shown (an outcome left
    // unknown announces nothing), so another screen's payment is not taken over.
    auto& center = sys::NotificationCenter::defaultCenter();
    auto weak = kit::weakOf(this);
    auto outcome = [weak](bool paid) {
        return [weak, paid](const sys::Notification&) {
            auto self = weak.lock();
            if (self && isOnScreen(*self)) self->alipayOutcome(paid);
        };
    };
    payStateSuccess_ = center.addObserver(
        this, RVClient::getNontStateString(RVClient::shareInstance()->payState), outcome(true));
    payCancel_ = center.addObserver(this, "payCancel", outcome(false));
}

void RVSSOrderDetailVC::observeWeChatReturn() {
    // WeChat tells this app no outcome: back from it, the order tells.
    weChatReturn_ = whenAppReturnsWhileShown(*this, [weak = kit::weakOf(this)] {
        auto self = weak.lock();
        if (!self) return;
        self->weChatReturn_ = {};
        self->readPlacedOrder();
    });
}

void RVSSOrderDetailVC::readPlacedOrder() {
    auto weak = kit::weakOf(this);
    // Still due: the form stays, its button offering the same order's payment again. Unread: the
    // orders as the server has them.
    readOrderPaid(
        payment().order.at("orderid"),
        [weak](bool paid) {
            auto self = weak.lock();
            if (!self || !paid) return;
            kit::Toast::show(kPaidMessage, nullptr);
            self->paySuccess();
        },
        [weak] {
            if (auto self = weak.lock()) self->paySuccess();
        });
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
