// The bank and card pages: "/CcbPayBank/<orderid>-<userid>" (the bank's mobile payment) and
// "/QuickPayBank/<orderid>-<userid>" (credit-card quick pay), each with a pay form that marks the
// order (or sub-order) paid and leads to the success address the app watches for.
#include "devserver/core/Router.h"
#include "devserver/core/Text.h"
#include "devserver/web/BookingFlow.h"

namespace devserver {

namespace {

struct BankTarget {
    Order* order = nullptr;
    std::string subOrderId;
    std::string orderCode;  // as the path gives it, "S_..." for a sub-order
    std::string userId;
};

// "/CcbPayBank/<orderid>-<userid>": the order must belong to that user.
BankTarget target(PageCall& call) {
    const std::string path = call.request.path;
    const std::string last = path.substr(path.find('/', 1) + 1);
    const std::size_t dash = last.rfind('-');
    if (dash == std::string::npos) return {};
    BankTarget found;
    found.orderCode = last.substr(0, dash);
    found.userId = last.substr(dash + 1);
    found.order = call.state().orders.findPayable(found.orderCode, found.subOrderId);
    if (found.order && found.order->userId != found.userId) found.order = nullptr;
    return found;
}

bool payTarget(PageCall& call, const BankTarget& target) {
    return call.state().orders.pay(*target.order, target.order->dueOf(target.subOrderId), target.subOrderId);
}

void bank(PageCall& call, HttpResponse& response) {
    const BankTarget found = target(call);
    // The page is opened inside the app's web host, which names the user by "userid"/"t" or its cookie.
    const User* user = call.user();
    if (!found.order || !user || user->id != found.userId) {
        problemPage(response, "建行手机支付", "订单不存在或无权支付");
        return;
    }
    if (call.request.method == "POST") {
        if (!found.order->payable() || !payTarget(call, found)) {
            problemPage(response, "建行手机支付", "该订单无需支付");
            return;
        }
        response.redirect("/frontNotify_CCB_Mobile?orderid=" + found.orderCode, 303);
        return;
    }
    Html page("建行手机支付");
    page.paragraph("订单：" + found.order->code + "  " + found.order->productName);
    const double due = found.order->payable() ? found.order->dueOf(found.subOrderId) : 0;
    // Nothing to pay: no form that would only be refused.
    if (due < 0.005) {
        page.paragraph("该订单无需支付").link(call.context.addresses.web + "/mobile_four/close", "返回商户");
        response.setHtml(page.text());
        return;
    }
    page.paragraph("支付金额：￥" + money(due))
        .form(selfAddress(call), {{"account", "建行卡号", "6217000010001234567"}}, "确认支付")
        .link(call.context.addresses.web + "/mobile_four/close", "返回商户");
    response.setHtml(page.text());
}

void quickPay(PageCall& call, HttpResponse& response) {
    // The quick-pay screen sends neither cookies nor the user parameters: the address names the user.
    const BankTarget found = target(call);
    if (!found.order) {
        problemPage(response, "信用卡支付", "订单不存在");
        return;
    }
    if (call.request.method == "POST") {
        const auto card = call.form("cardNo").value_or("");
        if (card.size() < 12 || !found.order->payable() || !payTarget(call, found)) {
            problemPage(response, "信用卡支付", "支付失败，请核对卡号");
            return;
        }
        response.redirect("/QuickPayBank/quickPaySuccess?orderid=" + found.orderCode, 303);
        return;
    }
    Html page("信用卡支付");
    page.paragraph("订单：" + found.order->code + "  应付：￥" + money(found.order->dueOf(found.subOrderId)))
        .form(selfAddress(call), {{"cardNo", "信用卡号", "4367420012345678"}, {"cvv", "CVV", "123"}},
              "立即支付")
        .link(call.context.addresses.web + "/QuickPayBank/WinClose", "返回");
    response.setHtml(page.text());
}

void quickPayResult(PageCall& call, HttpResponse& response) {
    const bool success = call.request.path == "/QuickPayBank/quickPaySuccess";
    response.setHtml(
        Html(success ? "支付成功" : "信用卡支付").paragraph(success ? "支付成功" : "已关闭").text());
}

}  // namespace

void addBankPages(Router& router) {
    router.page(Role::Web, "/QuickPayBank/quickPaySuccess", quickPayResult);
    router.page(Role::Web, "/QuickPayBank/WinClose", quickPayResult);
    router.page(Role::Web, "/CcbPayBank/*", bank);
    router.page(Role::Web, "/QuickPayBank/*", quickPay);
}

}  // namespace devserver
