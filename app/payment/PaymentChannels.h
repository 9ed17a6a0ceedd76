#pragma once

#include <map>
#include <memory>
#include <string>

namespace kit {
class ViewController;
}

// LEAST FORM until the payment channels land.
namespace ravo {

// An order's "orderid", "ordercode", "pname" and "prepayment".
using PayOrder = std::map<std::string, std::string>;
enum class PayChannel { Alipay, WeChatPay };

// The alert of an order that cannot be paid: "温馨提示" / "参数出错" / "确定".
void showParameterError();
// A special-sale order paid by Alipay or WeChat Pay: here only an alert naming the channel and
// the trade number "01<orderid>_<ordercode>".
void paySpecialSaleOrder(const std::shared_ptr<kit::ViewController>& screen, PayChannel channel,
                         const PayOrder& order);

}  // namespace ravo
