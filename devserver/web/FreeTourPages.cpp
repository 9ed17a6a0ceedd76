// The free-tour road on the main and web-site hosts: "/trip/wapproc_oneNew/<product>" creates the
// order, "/trip/wap/proc_two/<product>" takes the travellers, "/trip/wap/proc_three/<product>"
// shows the check page with the pay marker.
#include "devserver/core/Router.h"
#include "devserver/core/Text.h"
#include "devserver/web/BookingFlow.h"

namespace devserver {

namespace {

// Without a slash, npos + 1 is 0 and the whole text is returned; a path ending in a slash gives an
// empty piece.
std::string lastPiece(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// "?orderId=<id>&code=<code>&<the app's parameters>"
std::string stepAddress(PageCall& call, const std::string& step, const Order& order) {
    // The order is named in the query here, while the path keeps the product.
    std::string address =
        "/trip/wap/" + step + "/" + order.productId + "?orderId=" + order.id + "&code=" + order.code;
    // Date and head counts are dropped because the order now holds them. "orderId" and "code" are
    // skipped because they were just written: going from proc_two to proc_three would otherwise
    // repeat them.
    for (const auto& [name, value] : call.queryPairs) {
        if (name != "orderId" && name != "code" && name != "goDate" && name != "personNum" &&
            name != "childNum") {
            address += "&" + name + "=" + value;
        }
    }
    return address;
}

// Both GET and POST read the booking from the address, since the form posts back to it without
// fields of its own.
void createOrder(PageCall& call, HttpResponse& response) {
    User* user = call.user();
    if (!user) {
        response.setHtml(signInPage(call, "创建订单"));
        return;
    }
    const std::string productId = lastPiece(call.request.path);
    const std::string date = call.query("goDate").value_or("");
    // A missing "childNum" counts as 0 children, while "personNum" has no number to fall back on.
    const auto adults = parseInteger(call.query("personNum").value_or(""));
    const auto children = parseInteger(call.query("childNum").value_or("0"));
    if (!adults || !children) {
        problemPage(response, "创建订单", "预订参数错误");
        return;
    }
    if (call.request.method == "POST") {
        // Date, limits and seats are checked in here, so a booking whose summary page was shown
        // can still be refused on sending.
        const Placed placed =
            placeOrder(call, *user, productId, date, static_cast<int>(*adults), static_cast<int>(*children));
        if (!placed.order) {
            problemPage(response, "创建订单", placed.problem);
            return;
        }
        // With status 303 the browser opens the traveller step by GET, and a reload there doesn't
        // repeat the booking.
        response.redirect(stepAddress(call, "proc_two", *placed.order), 303);
        return;
    }
    const Product* product = call.state().catalog.product(productId);
    if (!product) {
        problemPage(response, "创建订单", "产品不存在或已下线");
        return;
    }
    Html page("创建订单");
    page.paragraph(product->name)
        .paragraph("出发日期：" + date)
        .paragraph("成人" + std::to_string(*adults) + "人  儿童" + std::to_string(*children) + "人")
        .form(selfAddress(call), {}, "提交订单");
    response.setHtml(page.text());
}

// The order of a step page, which must belong to the signed-in user.
Order* stepOrder(PageCall& call, HttpResponse& response, const std::string& title, std::string& sub) {
    // Like pageOwner on the group-tour road, a null result means the response is already written.
    // The address carries no user id to compare, so ownership rests on the signed-in user alone.
    User* user = call.user();
    if (!user) {
        response.setHtml(signInPage(call, title));
        return nullptr;
    }
    Order* order = ownOrder(call, *user, call.query("orderId").value_or(""), sub);
    // A paid order is refused as well, which closes both the traveller form and the check page
    // after payment.
    if (!order || !order->payable()) {
        problemPage(response, title, "订单不存在或已支付");
        return nullptr;
    }
    return order;
}

// `sub` is needed for the lookup only: the form always fills in the whole order, even when the
// address names a part.
void travellers(PageCall& call, HttpResponse& response) {
    std::string sub;
    Order* order = stepOrder(call, response, "填写游客信息", sub);
    if (!order) return;
    if (call.request.method == "POST") {
        // On a refusal the order is unchanged, and the user can go back and correct the form.
        if (const auto problem = completeTravellers(call, *order)) {
            problemPage(response, "填写游客信息", *problem);
            return;
        }
        response.redirect(stepAddress(call, "proc_three", *order), 303);
        return;
    }
    // "2" names this road in the address-book link.
    response.setHtml(travellersPage(call, *order, "2"));
}

// `sub` selects the part whose amount is shown; when it is empty the page is about the whole
// order.
void check(PageCall& call, HttpResponse& response) {
    std::string sub;
    const Order* order = stepOrder(call, response, "核对订单", sub);
    if (order) response.setHtml(checkPage(call, *order, sub));
}

}  // namespace

// The last piece of the first address is the product to book; the two later steps find their order
// through the query.
void addFreeTourPages(Router& router) {
    router.page(Role::Web, "/trip/wapproc_oneNew/*", createOrder);
    router.page(Role::Web, "/trip/wap/proc_two/*", travellers);
    router.page(Role::Web, "/trip/wap/proc_three/*", check);
}

}  // namespace devserver
