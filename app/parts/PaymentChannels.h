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

// Starting the payment channels for an order of the agency's pages or of the order screens.
// An order is the marker's pairs: "orderid", "ordercode", "pname", "prepayment" (and "IsOrvex",
// "IsSSL").
using PayOrder = std::map<std::string, std::string>;

enum class PayChannel { Alipay, WeChatPay };

// The payment numbers of an order for the pay state; none when the order lacks its id or code,
// or, for a sub-order (pay state 3), its id is not of three "_"-separated parts.
// UnionPay: "01<orderid>", or for a sub-order "02" and the id's third part.
std::optional<std::string> unionPayOrderCode(const PayOrder& order, std::uint64_t payState);
// Alipay: "01<orderid>_<ordercode>", or for a sub-order "<orderid>_<ordercode>" with "S_" made "02".
std::optional<std::string> alipayTradeNumber(const PayOrder& order, std::uint64_t payState);
// Whether the order names itself well enough to be paid in this pay state: an id and a code, and a
// "prepayment" that is a plain amount above zero (see payableFen).
bool isPayableOrder(const PayOrder& order, std::uint64_t payState);

// Whether Alipay or WeChat Pay can pay the order: a payable order that names its product, which
// both channels send.
bool isPayableByApp(const PayOrder& order, std::uint64_t payState);

// The pay keys of the agency's markers: every marker clears them, so that nothing of an earlier
// marker's order completes a later one. A marker need not carry them all (a missing "IsOrvex" is
// no parent firm, a missing "IsSSL" plain http).
inline constexpr const char* kPayMarkerKeys[] = {"orderid", "ordercode", "IsOrvex", "IsSSL", "pname", "prepayment"};

// The alert of an order that cannot be paid: "温馨提示" / "参数出错" / "确定".
void showParameterError();

// Runs once a channel really has the payment: just before Alipay is handed the order, or WeChat
// the payment request (never after a failed token or prepay step).
using PayStarted = std::function<void()>;

// Pays `order` by a channel whose configuration the session holds: Alipay with `tradeNumber`, the
// product name as name and description and "prepayment" as the amount (its "orderid" read back
// when Alipay's answer leaves the payment open), or WeChat Pay over `screen`.
void startPayChannel(const std::shared_ptr<kit::ViewController>& screen, PayChannel channel,
                     const PayOrder& order, const std::string& tradeNumber, PayStarted started = {});

// The configuration step, then the channel: asks the payment host (through `service`) for the
// configuration of the channel's pay type under `screen`'s loading overlay and, once the session
// holds it, pays `order` by Alipay (with `tradeNumber`) or WeChat Pay. `failed` gets the host's
// code and message after the overlay has gone.
using PayFailed = std::function<void(const std::string& code, const std::string& message)>;
void configureThenPay(const std::shared_ptr<kit::ViewController>& screen,
                      const std::shared_ptr<RVProductDetailService>& service, PayChannel channel,
                      const PayOrder& order, const std::string& tradeNumber,
                      const std::string& parentFirmFlag, const std::string& isSSL, PayFailed failed,
                      PayStarted started = {});

// The same for a special-sale order of the order screens: trade number "01<orderid>_<ordercode>",
// the flag "false", the payment host's scheme from the settings, a failure shown as a toast and
// then the offer "参数请求失败，是否重试" ("是" asks again). An order that cannot be paid gets the
// "参数出错" alert and nothing is sent.
void paySpecialSaleOrder(const std::shared_ptr<kit::ViewController>& screen, PayChannel channel,
                         const PayOrder& order, PayStarted started = {});

}  // namespace ravo
