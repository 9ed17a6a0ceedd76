/*
 * Shows one-button alerts that have no delegate, so dismissing them triggers nothing further: one
 * reports bad parameters, the other shows an order's reference under the channel's name.
 */
#include "payment/PaymentChannels.h"

#include <vector>

#include "kit/AlertView.h"

namespace ravo {

namespace {

void alert(const std::string& title, const std::string& message) {
    std::make_shared<kit::AlertView>(title, message, std::weak_ptr<kit::AlertViewDelegate>(), "确定",
                                     std::vector<std::string>{})
        ->show();
}

}  // namespace

void showParameterError() {
    alert("温馨提示", "参数出错");
}

void paySpecialSaleOrder(const std::shared_ptr<kit::ViewController>&, PayChannel channel, const PayOrder& order) {
    const auto value = [&](const char* key) {
        const auto found = order.find(key);
        return found == order.end() ? std::string() : found->second;
    };
    // An orderid of 12 and an ordercode of 34 give "0112_34"; a missing key counts as empty.
    alert(channel == PayChannel::Alipay ? "支付宝支付" : "微信支付", "01" + value("orderid") + "_" + value("ordercode"));
}

}  // namespace ravo
