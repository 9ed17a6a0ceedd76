#pragma once

#include <optional>
#include <string>

#include "devserver/core/PageCall.h"
#include "devserver/web/Html.h"

namespace devserver {

// What the booking pages of both roads share: placing an order, completing its travellers, and
// the check page with the pay marker.

// The order a page names ("S_<OrderID>_<OrderSonID>" for a sub-order) when it belongs to `user`.
Order* ownOrder(PageCall& call, const User& user, const std::string& code, std::string& subOrderId);

// Places an order for the signed-in user; on failure the reason for the page.
struct Placed {
    Order* order = nullptr;
    std::string problem;
};
Placed placeOrder(PageCall& call, User& user, const std::string& productId, const std::string& date,
                  int adults, int children);

// Takes the traveller form (contact name and mobile) and makes the order wait for payment.
std::optional<std::string> completeTravellers(PageCall& call, Order& order);

// The traveller form ("填写游客信息") of an order, its address-book link naming the road (`sid`).
std::string travellersPage(const PageCall& call, const Order& order, const std::string& sid);

// The address the check page links to for paying: ".../new_mobile_four?type=zheng&orderid=...".
std::string payMarker(const Context& context, const Order& order, const std::string& subOrderId);

// The check page ("核对订单") of an order or one sub-order.
std::string checkPage(PageCall& call, const Order& order, const std::string& subOrderId);

// A page asking the user to sign in, linking to "/AppLogin?loginSucceedUrl=<this page>".
std::string signInPage(PageCall& call, const std::string& title);

// The current address with its query, for forms that post back to the page they are on.
std::string selfAddress(const PageCall& call);

// A page that only says something went wrong, with status 400.
void problemPage(HttpResponse& response, const std::string& title, const std::string& problem);

}  // namespace devserver
