/*
 * Turns a chosen product and date into an order, fills in its contact and travellers, and renders
 * the pages around those steps. Nothing is kept here between calls: orders live in the state
 * reached through the call, and the pointers and references passed around refer to them there. An
 * order is placed first, then completeTravellers moves it from Intent to AwaitingPayment, and
 * checkPage builds its pay links from payMarker. Lookups and checks report failure as a null
 * pointer or a text, which the page handlers turn into a problem page.
 */
#include "devserver/web/BookingFlow.h"

#include <algorithm>

#include "devserver/actions/ProductReplies.h"
#include "devserver/core/Text.h"

namespace devserver {

// An unknown order and another user's order both give null, so a page answers the same for either.
// `subOrderId` is an output: it stays empty when the code names a whole order.
Order* ownOrder(PageCall& call, const User& user, const std::string& code, std::string& subOrderId) {
    Order* order = call.state().orders.findPayable(code, subOrderId);
    if (!order || order->userId != user.id) return nullptr;
    // The part has to exist in this order, because payMarker falls back to the whole order's
    // amount when no part matches.
    if (!subOrderId.empty() && std::none_of(order->subOrders.begin(), order->subOrders.end(),
                                            [&](const SubOrder& sub) { return sub.id == subOrderId; })) {
        return nullptr;
    }
    return order;
}

// The checks run from product to date to head count to seats, and the order is placed after the
// last of them, so a refusal leaves the state as it was. `problem` is empty on success.
Placed placeOrder(PageCall& call, User& user, const std::string& productId, const std::string& date,
                  int adults, int children) {
    auto& state = call.state();
    const Product* product = state.catalog.product(productId);
    if (!product) return {nullptr, "产品不存在或已下线"};
    const auto departure = state.catalog.departure(*product, state.today(), date);
    if (!departure) return {nullptr, "所选日期无班期"};
    // A product without its own limits takes 1 to 9 adults.
    const int minPerson = product->raw.value("minPerson", 1);
    const int maxPerson = product->raw.value("maxPerson", 9);
    // The signs are tested before the sum: 3 adults and -2 children add up to 1 and would
    // otherwise pass as one person.
    if (adults < 0 || children < 0 || adults + children == 0) return {nullptr, "请选择出游人数"};
    // The limits count adults alone. With the default minimum of 1, two children without an adult
    // pass the check above and are refused here.
    if (adults < minPerson || adults > maxPerson) {
        return {nullptr,
                "成人数须在" + std::to_string(minPerson) + "至" + std::to_string(maxPerson) + "之间"};
    }
    // Children take seats too: 2 adults and 1 child need 3, and exactly 3 left is still enough.
    if (adults + children > state.seatsLeft(*product, *departure)) return {nullptr, "余位不足"};
    // The server's own prices count, whatever the address said.
    Order& order = state.placeOrder(user, *product, date, adults, children, departure->adultPrice,
                                    departure->childPrice);
    // The pointer leads to the order held by the state, so later changes through it are changes to
    // the stored order.
    return {&order, {}};
}

// Returns the problem as text, or nothing on success. Both contact checks come before the first
// assignment, so a refused form leaves the order unchanged.
std::optional<std::string> completeTravellers(PageCall& call, Order& order) {
    const auto name = call.form("contactName");
    const auto mobile = call.form("contactMobile");
    if (!name || name->empty()) return "请填写联系人姓名";
    // The length is counted in bytes. The page's script strips spaces before sending, so "138 0000
    // 0000" arrives as 11 characters.
    if (!mobile || mobile->size() != 11) return "请填写正确的联系人手机号";
    order.contactName = *name;
    order.contactPhone = *mobile;
    // Starting from an empty array makes a second submission replace the earlier names. The raw
    // pairs are walked because "traveller" may occur more than once in a form.
    order.travellers = nlohmann::json::array();
    for (const auto& [key, value] : call.formPairs) {
        if (key == "traveller" && !value.empty()) order.travellers.push_back({{"UserName", value}});
    }
    // An order already waiting for payment keeps its state, so going back and sending the form
    // again is harmless to it.
    if (order.state == OrderState::Intent) order.state = OrderState::AwaitingPayment;
    return std::nullopt;
}

// The field names here are the ones completeTravellers reads and the script looks up, so a rename
// has to be made in all three places.
std::string travellersPage(const PageCall& call, const Order& order, const std::string& sid) {
    Html page("填写游客信息");
    // The script works on the first form of the page and on the element with id "problem" added at
    // the end. A contact passed without a name leaves the typed name alone.
    page.script(
            "function setPhoneList(sid, phone, name) {"
            " var f = document.forms[0]; f.contactMobile.value = phone; if (name) f.contactName.value = "
            "name; }"
            // The contact is checked here before the server sees it, as the agency's pages do.
            "document.addEventListener('DOMContentLoaded', function () {"
            " var f = document.forms[0];"
            " f.addEventListener('submit', function (e) {"
            "  var mobile = f.contactMobile.value.replace(/\\s/g, '');"
            "  var problem = !f.contactName.value.trim() ? '请填写联系人姓名'"
            "   : !/^1\\d{10}$/.test(mobile) ? '请填写正确的联系人手机号' : '';"
            "  document.getElementById('problem').textContent = problem;"
            "  if (problem) e.preventDefault(); else f.contactMobile.value = mobile;"
            " });"
            "});")
        .paragraph("订单号：" + order.code + "  " + order.productName)
        .link(call.context.addresses.web + "/PhoneList?sid=" + sid, "从通讯录选择")
        .link(call.context.addresses.web + "/touch_contract/" + order.id, "查看旅游合同")
        .form(selfAddress(call),
              {{"contactName", "联系人", order.contactName},
               {"contactMobile", "手机号", order.contactPhone},
               {"traveller", "游客姓名", ""}},
              "下一步")
        .raw("<p id=\"problem\" class=\"problem\"></p>");
    return page.text();
}

// Starts from the whole order and switches id, code and amount together when a part matches: order
// 12 with part 3 gives the id "S_12_3", the form ownOrder accepts back.
std::string payMarker(const Context& context, const Order& order, const std::string& subOrderId) {
    double amount = order.due();
    std::string id = order.id;
    std::string code = order.code;
    for (const auto& sub : order.subOrders) {
        if (sub.id == subOrderId) {
            // What is left on the part: a gift card may have paid some of it.
            amount = sub.due();
            id = "S_" + order.id + "_" + sub.id;
            code = sub.code;
        }
    }
    // The amount must stay the last pair, since checkPage reads it as the text after the last "=".
    // Encoding the product name keeps a "&" or "=" in it from breaking the query.
    return context.addresses.web + "/new_mobile_four?type=zheng&orderid=" + id + "&ordercode=" + code +
           "&IsOrvex=0&IsSSL=" + (context.addresses.payOverTls ? "1" : "0") +
           "&pname=" + percentEncode(order.productName) + "&prepayment=" + money(amount);
}

std::string checkPage(PageCall& call, const Order& order, const std::string& subOrderId) {
    const std::string marker = payMarker(call.context, order, subOrderId);
    // Cuts the marker from "zheng&" on, so that appending it after "type=" in the bank link gives
    // "type=zheng&orderid=..." with the same order and amount. It relies on payMarker writing
    // another pair right after the type.
    const std::string zheng = marker.substr(marker.find("zheng&"));
    Html page("核对订单");
    page.paragraph("订单号：" + order.code)
        .paragraph("产品：" + order.productName)
        .paragraph("出发日期：" + order.goDate + "  成人" + std::to_string(order.adults) + "  儿童" +
                   std::to_string(order.children))
        .paragraph("联系人：" + order.contactName + "  " + order.contactPhone)
        .paragraph("应付金额：￥" + marker.substr(marker.rfind('=') + 1))
        .link(marker, "立即支付")
        .link(call.context.addresses.web + "/new_mobile_four_bank?paytype=ccb&type=" + zheng, "建行手机支付")
        .scriptButton(call.context.addresses.web + "/new_mobile_four?type=yi", "稍后支付");
    return page.text();
}

// The link carries the current address with its query, so the date and head counts of a booking
// stay in it.
std::string signInPage(PageCall& call, const std::string& title) {
    Html page(title);
    page.paragraph("请先登录后再预订。")
        .link(call.context.addresses.web + "/AppLogin?loginSucceedUrl=" + call.context.addresses.web +
                  selfAddress(call),
              "登录");
    return page.text();
}

// The target begins at the path, without a host, which is why signInPage puts the web address in
// front of it.
std::string selfAddress(const PageCall& call) {
    return call.request.target;
}

// This fills the response but does not end the handler; callers return right after it.
void problemPage(HttpResponse& response, const std::string& title, const std::string& problem) {
    response.status = 400;
    response.setHtml(Html(title).paragraph(problem).text());
}

}  // namespace devserver
