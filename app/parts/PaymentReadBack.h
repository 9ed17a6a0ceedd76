#pragma once

#include <functional>
#include <string>

namespace ravo {

// What a channel said of a payment it did not confirm and the user did not cancel: a refusal, or
// anything else (pending, an unknown status, a result that cannot be read).
enum class OpenAnswer { Refused, Unknown };

// Said when the order does not tell whether a payment was taken.
inline constexpr const char* kPaymentUnknownMessage = "支付结果未知，请核对订单";

// A channel's answer may be lost after the money was taken, so after an open answer the order is
// read back before anything is said. `orderId` is the marker's "orderid" (readOrderPaid). Paid:
// `paid` says so and leads on as after any paid order. A refusal on an order not paid: `refused`
// says it failed. Otherwise (no refusal and the order not paid, or an order that cannot be read):
// the toast kPaymentUnknownMessage, and the screen stays where the order can be checked.
void readPaymentBack(const std::string& orderId, OpenAnswer answer, std::function<void()> paid,
                     std::function<void()> refused);

}  // namespace ravo
