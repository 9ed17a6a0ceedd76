#pragma once

#include <functional>
#include <string>

namespace ravo {

// Reads an order after a payment whose channel tells the app nothing back (WeChat Pay, a bank page
// left by its return link). `orderId` is a marker's "orderid": an order's id, or
// "S_<OrderID>_<OrderSonID>" for one part of it. `read` gets whether nothing is due on the order
// (or on that part); `unread` runs when the order could not be read.
void readOrderPaid(const std::string& orderId, std::function<void(bool paid)> read,
                   std::function<void()> unread = {});

}  // namespace ravo
