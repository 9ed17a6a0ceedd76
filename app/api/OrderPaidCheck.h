#pragma once

#include <functional>
#include <string>

namespace ravo {

// Reads an order after a payment whose channel leaves its outcome open (WeChat Pay, a bank page
// left by its return link, an Alipay or UnionPay answer other than paid or cancelled). `orderId` is
// a marker's "orderid": an order's id, or "S_<OrderID>_<OrderSonID>" for one part of it. `read`
// gets whether the order (or that part) is paid: nothing due on it, and the order not cancelled;
// `unread` runs when the order could not be read.
void readOrderPaid(const std::string& orderId, std::function<void(bool paid)> read,
                   std::function<void()> unread = {});

}  // namespace ravo
