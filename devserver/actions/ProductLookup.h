#pragma once

#include <string_view>

#include "devserver/core/ActionCall.h"

namespace devserver {

// The product named by `key`, or null; `failure` then holds the answer to give.
const Product* requireProduct(ActionCall& call, ActionResult& failure, std::string_view key = "ProductID");

// Puts the product at the front of the browsing history of the user named by "UserID", if any.
void noteVisit(ActionCall& call, const Product& product);

// "1" when the user named by "UserID" keeps the product as a favourite, else "0".
std::string favouriteFlag(ActionCall& call, const Product& product);

}  // namespace devserver
