// The booking host's pages of the group-tour road: "/touch_cookie" hand-off, "/touch_one" order
// form, "/touch_two" travellers, "/touch_three" check with the pay marker, the contract, and the
// marker addresses the app intercepts (served for a plain browser walking the road).
#include "devserver/core/Router.h"
#include "devserver/core/Text.h"
#include "devserver/web/BookingFlow.h"

namespace devserver {

namespace {

// Path pieces after the first one: "/touch_one/a/b" -> {"a", "b"}.
std::vector<std::string> pieces(const std::string& path) {
    // The leading slash yields an empty first part, so two parts go: the empty one and the page's
    // name.
    auto parts = split(path, '/');
    // The minimum keeps the erase inside the vector for a path with fewer than two parts.
    parts.erase(parts.begin(), parts.begin() + std::min<std::size_t>(2, parts.size()));
    return parts;
}

// Carries the app's parameters from one step to the next, without leaving a bare "?" when there
// are none.
std::string withQuery(const std::string& path, const std::string& query) {
    return query.empty() ? path : path + "?" + query;
}

// "/touch_cookie?url=<address>&<more>": on at once to the address, with the other pairs.
void handOff(PageCall& call, HttpResponse& response) {
    // Works on the raw query, since the address may hold "?" and "=" of its own. For
    // "url=/touch_one/x?a=1&b=2" the target is "/touch_one/x?a=1", the rest is "b=2", and "&"
    // joins them; a target without "?" gets "?" instead.
    const std::string& query = call.request.query;
    const std::size_t start = query.find("url=");
    if (start == std::string::npos) {
        problemPage(response, "跳转", "缺少url参数");
        return;
    }
    const std::size_t end = query.find('&', start);
    std::string target =
        query.substr(start + 4, end == std::string::npos ? std::string::npos : end - start - 4);
    // Without a "&" there is no rest. The test matters because npos + 1 wraps to 0 and would
    // append the whole query.
    const std::string rest = end == std::string::npos ? std::string() : query.substr(end + 1);
    if (!rest.empty()) target += (contains(target, "?") ? "&" : "?") + rest;
    response.redirect(target);
}

// GET shows the summary and POST places the order. The form has no fields and posts to its own
// address, so date, head counts and product come from the path both times.
void orderForm(PageCall& call, HttpResponse& response) {
    // /touch_one/<date>/<adults>/<children>/<adultPrice>/<childPrice>/<productId>/0.html
    const auto parts = pieces(call.request.path);
    // The count is tested before indexing, and a wrong number of pieces ends in the same problem
    // page as a number that can't be parsed.
    const auto adults = parts.size() == 7 ? parseInteger(parts[1]) : std::nullopt;
    const auto children = parts.size() == 7 ? parseInteger(parts[2]) : std::nullopt;
    if (!adults || !children) {
        problemPage(response, "填写订单", "预订地址错误");
        return;
    }
    User* user = call.user();
    if (!user) {
        response.setHtml(signInPage(call, "填写订单"));
        return;
    }
    if (call.request.method == "POST") {
        // The two prices in the path, pieces 3 and 4, are not passed on; placeOrder takes the
        // departure's prices.
        const Placed placed = placeOrder(call, *user, parts[5], parts[0], static_cast<int>(*adults),
                                         static_cast<int>(*children));
        if (!placed.order) {
            problemPage(response, "填写订单", placed.problem);
            return;
        }
        // Status 303 makes the browser fetch the next step with GET, so reloading that page
        // doesn't place a second order. The user id goes into the path because pageOwner compares
        // it there.
        response.redirect(withQuery("/touch_two/" + placed.order->id + "/" + user->id, call.request.query),
                          303);
        return;
    }
    // Opening the form checks just the product; date, limits and seats are checked when it is
    // sent.
    const Product* product = call.state().catalog.product(parts[5]);
    if (!product) {
        problemPage(response, "填写订单", "产品不存在或已下线");
        return;
    }
    Html page("填写订单");
    page.paragraph(product->name)
        .paragraph("出发日期：" + parts[0])
        .paragraph("成人" + std::to_string(*adults) + "人  儿童" + std::to_string(*children) + "人")
        .form(selfAddress(call), {}, "提交订单");
    response.setHtml(page.text());
}

// The user of a step page must be the one its address names.
User* pageOwner(PageCall& call, HttpResponse& response, const std::string& title, const std::string& userId) {
    // A null result means the response is already written, so the caller has only to return.
    User* user = call.user();
    if (!user) {
        response.setHtml(signInPage(call, title));
        return nullptr;
    }
    if (user->id != userId) {
        problemPage(response, title, "无权查看该订单");
        return nullptr;
    }
    return user;
}

// Editing is open while the order is payable; once it is paid, both GET and POST end in the
// problem page.
void travellerForm(PageCall& call, HttpResponse& response) {
    // /touch_two/<OrderID>/<UserID>
    const auto parts = pieces(call.request.path);
    if (parts.size() != 2) {
        problemPage(response, "填写游客信息", "地址错误");
        return;
    }
    User* user = pageOwner(call, response, "填写游客信息", parts[1]);
    if (!user) return;
    // Filled by ownOrder but not used further: contact and travellers belong to the whole order,
    // and the redirect below names it by its plain id.
    std::string sub;
    Order* order = ownOrder(call, *user, parts[0], sub);
    if (!order || !order->payable()) {
        problemPage(response, "填写游客信息", "订单不存在或已支付");
        return;
    }
    if (call.request.method == "POST") {
        // A value here is the refusal; an empty result means the order has been updated.
        if (const auto problem = completeTravellers(call, *order)) {
            problemPage(response, "填写游客信息", *problem);
            return;
        }
        response.redirect(withQuery("/touch_three/" + order->id + "/" + user->id, call.request.query), 303);
        return;
    }
    // "1" marks this road in the address-book link; the free-tour pages pass "2".
    response.setHtml(travellersPage(call, *order, "1"));
}

// Changes nothing in the order. For "S_12_3" the part's id goes on to checkPage, so the page shows
// what is due on that part instead of the whole order.
void check(PageCall& call, HttpResponse& response) {
    // /touch_three/<OrderID or S_<OrderID>_<OrderSonID>>/<UserID>
    const auto parts = pieces(call.request.path);
    if (parts.size() != 2) {
        problemPage(response, "核对订单", "地址错误");
        return;
    }
    User* user = pageOwner(call, response, "核对订单", parts[1]);
    if (!user) return;
    std::string sub;
    Order* order = ownOrder(call, *user, parts[0], sub);
    if (!order || !order->payable()) {
        problemPage(response, "核对订单", "订单不存在或已支付");
        return;
    }
    response.setHtml(checkPage(call, *order, sub));
}

// The text is fixed: the order id in the address isn't read and no sign-in is asked for.
void contract(PageCall& call, HttpResponse& response) {
    Html page("旅游合同");
    page.paragraph("甲方（旅游者）与乙方（旅行社）依据《中华人民共和国旅游法》订立本合同。")
        .paragraph("一、行程安排以乙方提供的行程单为准。二、费用支付后合同生效。三、退改规则详见预订须知。");
    response.setHtml(page.text());
}

// Where the marker and result addresses lead when no app intercepts them.
void payChoice(PageCall& call, HttpResponse& response) {
    // "yi" comes from the check page's pay-later button; any other type, or none, leads to the
    // choice of payment.
    if (call.query("type") == "yi") {
        response.setHtml(Html("订单已保存").paragraph("您可以稍后在“我的订单”中完成支付。").text());
        return;
    }
    const std::string orderId = call.query("orderid").value_or("");
    Html page("选择支付方式");
    // Code and amount are shown as the address gives them. The bank page looks the order up and
    // works out the amount due by itself.
    page.paragraph("订单：" + call.query("ordercode").value_or("") + "  金额：￥" +
                   call.query("prepayment").value_or(""));
    // The bank address ends in "<orderid>-<userid>", so the link can't be built without a user.
    if (User* user = call.user()) {
        page.link(call.context.addresses.web + "/CcbPayBank/" + orderId + "-" + user->id, "建行手机支付");
    } else {
        page.paragraph("请在App中完成支付。");
    }
    response.setHtml(page.text());
}

// The bank link of the check page: the app loads it, so it leads to the bank page.
void bankLink(PageCall& call, HttpResponse& response) {
    User* user = call.user();
    const auto orderId = call.query("orderid");
    if (!user || !orderId) {
        response.setHtml(Html("建行手机支付").paragraph("请在App中完成支付。").text());
        return;
    }
    // For order "S_12_3" and user 7 this gives "/CcbPayBank/S_12_3-7", which the bank page splits
    // at the last dash. The query goes along so that parameters naming the user survive the
    // redirect.
    response.redirect(withQuery("/CcbPayBank/" + *orderId + "-" + user->id, call.request.query));
}

// Shows text and changes no order: the bank page marks the payment before it redirects to
// "/frontNotify_CCB_Mobile".
void paid(PageCall&, HttpResponse& response) {
    response.setHtml(Html("支付成功").paragraph("订单已支付，可在“我的订单”中查看。").text());
}

// Answers the sign-in and address-book links when a plain browser follows them.
void appOnly(PageCall&, HttpResponse& response) {
    response.setHtml(Html("提示").paragraph("请在App中打开此页面。").text());
}

}  // namespace

// Patterns ending in "*" leave the remaining pieces to the handler, which takes them from the path
// itself; the others match one fixed address.
void addBookingPages(Router& router) {
    router.page(Role::Web, "/touch_cookie", handOff);
    router.page(Role::Web, "/touch_one/*", orderForm);
    router.page(Role::Web, "/touch_two/*", travellerForm);
    router.page(Role::Web, "/touch_three/*", check);
    router.page(Role::Web, "/touch_contract/*", contract);
    router.page(Role::Web, "/new_mobile_four", payChoice);
    router.page(Role::Web, "/new_mobile_four_bank", bankLink);
    router.page(Role::Web, "/mobile_four/close", paid);
    router.page(Role::Web, "/frontNotify_CCB_Mobile", paid);
    router.page(Role::Web, "/AppLogin", appOnly);
    router.page(Role::Web, "/PhoneList", appOnly);
}

}  // namespace devserver
