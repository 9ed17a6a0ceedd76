#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace kit {
class ViewController;
}

namespace ravo {

class RVProductDetailService;

// LEAST FORM until the payment channels land. An order is the marker's pairs: "orderid",
// "ordercode", "pname", "prepayment".
using PayOrder = std::map<std::string, std::string>;

enum class PayChannel { Alipay, WeChatPay };

// Alipay's trade number "01<orderid>_<ordercode>"; none when the order lacks its id or code.
std::optional<std::string> alipayTradeNumber(const PayOrder& order, std::uint64_t payState);

// The alert of an order that cannot be paid: "温馨提示" / "参数出错" / "确定".
void showParameterError();

// The configuration step, then the channel. Nothing is sent yet.
using PayFailed = std::function<void(const std::string& code, const std::string& message)>;
void configureThenPay(const std::shared_ptr<kit::ViewController>& screen,
                      const std::shared_ptr<RVProductDetailService>& service, PayChannel channel,
                      const PayOrder& order, const std::string& tradeNumber, const std::string& parentFirmFlag,
                      const std::string& isSSL, PayFailed failed);

}  // namespace ravo
