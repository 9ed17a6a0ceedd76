/*
 * Decides whether an order, or one part of it, is paid by fetching its details afresh. The marker
 * is split into order id and part id, the whole order is requested, and the reply is judged for
 * the part when one was named.
 */
#include "api/OrderPaidCheck.h"

#include <memory>

#include "api/RVMyHomeService.h"
#include "foundation/Conversion.h"
#include "model/RVOrderDetail.h"
#include "sys/Text.h"

namespace ravo {

namespace {

// A cancelled order owes nothing either, but was never paid.
bool paid(const RVOrderDetail& detail, const std::string& partId) {
    // Must come first: a cancelled order has no money due and would otherwise count as paid.
    if (detail.OrderStatus == "已取消") return false;
    if (partId.empty()) return !detail.hasMoneyDue();
    for (const auto& sub : detail.OrderSonList) {
        if (shown(sub.OrderSonID.get()) == partId) return shown(sub.OrderStatusFlg.get()) == "1";
    }
    // A part that the reply does not list counts as unpaid.
    return false;
}

}  // namespace

void readOrderPaid(const std::string& orderId, std::function<void(bool paid)> read,
                   std::function<void()> unread) {
    const auto parts = sys::componentsSeparatedBy(orderId, "_");
    // "S_12_3" reads order 12 and judges part 3; "S_12" has two pieces and is taken whole as an
    // order id.
    const bool part = parts.size() == 3 && parts[0] == "S";
    const std::string whole = part ? parts[1] : orderId;
    if (whole.empty()) {
        if (unread) unread();
        return;
    }
    auto service = std::make_shared<RVMyHomeService>();
    service->getOrderDetailWithOrderID(
        whole,
        [service, read, partId = part ? parts[2] : std::string()](const RVOrderDetail& detail) {
            if (read) read(paid(detail, partId));
        },
        [service, unread](const std::optional<std::string>&, const std::optional<std::string>&) {
            if (unread) unread();
        });
}

}  // namespace ravo
