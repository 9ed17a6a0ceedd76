#pragma once

#include "foundation/JsonValue.h"

namespace ravo {

// One sub-order of an order paid in parts; built by the order detail's factory.
struct RVOrderSonList {
    JsonValue OrderID;
    JsonValue OrderSonAmt;
    JsonValue OrderSonCode;
    JsonValue OrderSonID;
    JsonValue OrderStatus;
    // "0" unpaid, "1" paid; the sub-order list writes "1".
    JsonValue OrderStatusFlg;
};

}  // namespace ravo
