#pragma once

#include <map>
#include <memory>
#include <string>

namespace kit {
class ViewController;
}

namespace ravo {

// LEAST FORM until the payment channels land. An order is the marker's pairs: "orderid",
// "ordercode", "pname", "prepayment".
using PayOrder = std::map<std::string, std::string>;

enum class PayChannel { Alipay, WeChatPay };

// Pays a special-sale order by Alipay or WeChat Pay once the payment host has given the channel's
// configuration.
void paySpecialSaleOrder(const std::shared_ptr<kit::ViewController>& screen, PayChannel channel,
                         const PayOrder& order);

}  // namespace ravo
