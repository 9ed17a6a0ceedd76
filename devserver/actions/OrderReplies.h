#pragma once

#include <nlohmann/json.hpp>

#include "devserver/core/ActionCall.h"

namespace devserver {

// The caller's own order named by "OrderID", or null with `failure` set (no session, unknown
// order, or somebody else's order).
Order* requireOwnOrder(ActionCall& call, ActionResult& failure);

nlohmann::json orderRow(const Order& order, const Context& context);
nlohmann::json orderDetail(const Order& order, const Context& context);

}  // namespace devserver
