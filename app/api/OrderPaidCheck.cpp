#include "api/OrderPaidCheck.h"

#include <cctype>
#include <memory>

#include "api/RVMyHomeService.h"
#include "foundation/Conversion.h"
#include "foundation/FenAmount.h"
#include "model/RVOrderDetail.h"
#include "sys/Text.h"

namespace ravo {

namespace {

bool nothingDue(const RVOrderDetail& detail, const std::string& partId) {
    if (!partId.empty()) {
        for (const auto& sub : detail.OrderSonList) {
            if (shown(sub.OrderSonID.get()) == partId) return shown(sub.OrderStatusFlg.get()) == "1";
        }
        return false;
    }
    // Only an amount that reads as a number says anything: a missing one is not "nothing due".
    const std::string due = detail.PrepayMent.value_or("");
    return !due.empty() && std::isdigit(static_cast<unsigned char>(due.front())) && fenFromText(due) == 0;
}

}  // namespace

void readOrderPaid(const std::string& orderId, std::function<void(bool paid)> read,
                   std::function<void()> unread) {
    const auto parts = sys::componentsSeparatedBy(orderId, "_");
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
            if (read) read(nothingDue(detail, partId));
        },
        [service, unread](const std::optional<std::string>&, const std::optional<std::string>&) {
            if (unread) unread();
        });
}

}  // namespace ravo
