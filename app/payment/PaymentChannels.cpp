#include "payment/PaymentChannels.h"

#include "booking/PlainAlert.h"

namespace ravo {

std::optional<std::string> alipayTradeNumber(const PayOrder& order, std::uint64_t) {
    const auto id = order.find("orderid");
    const auto code = order.find("ordercode");
    if (id == order.end() || code == order.end()) return std::nullopt;
    return "01" + id->second + "_" + code->second;
}

void showParameterError() {
    showPlainAlert("温馨提示", "参数出错", "确定");
}

// The channels are not built yet: nothing starts.
void configureThenPay(const std::shared_ptr<kit::ViewController>&, const std::shared_ptr<RVProductDetailService>&,
                      PayChannel, const PayOrder&, const std::string&, const std::string&, const std::string&,
                      PayFailed) {}

}  // namespace ravo
