/*
 * Keeps all orders in one vector, finds them by scanning it, and works out what is owed and booked
 * on each call. A payment arrives as a code or trade number, which findPayable or
 * findByTradeNumber turns into an order and, for an instalment, a sub-order id. That pair then
 * goes to pay, which checks the amount against dueOf and moves the order to Paid once nothing is
 * left. Cancelled orders stay in the vector but no longer count towards seats or shares.
 */
#include "devserver/state/Orders.h"

#include <algorithm>
#include <optional>

#include "devserver/core/Text.h"

namespace devserver {

// Both unpaid states read the same here, while statusText tells them apart. Travelled reads as
// waiting for a comment, the next step open to the user.
std::string Order::stateText() const {
    switch (state) {
        case OrderState::Intent:
        case OrderState::AwaitingPayment:
            return "待付款";
        case OrderState::Paid:
            return "已付款";
        case OrderState::Travelled:
            return "待点评";
        case OrderState::Commented:
            return "已点评";
        case OrderState::Cancelled:
            return "已取消";
    }
    return "";
}

std::string Order::statusText() const {
    switch (state) {
        case OrderState::Intent:
            return "意向订单";
        case OrderState::AwaitingPayment:
            return "待付款";
        case OrderState::Paid:
            return "已付款";
        case OrderState::Travelled:
            return "已出游";
        case OrderState::Commented:
            return "已点评";
        case OrderState::Cancelled:
            return "已取消";
    }
    return "";
}

int Order::process() const {
    switch (state) {
        case OrderState::Intent:
            return 1;
        case OrderState::AwaitingPayment:
            return 2;
        case OrderState::Paid:
            return 3;
        case OrderState::Travelled:
        // A comment does not add a step, so both states after the trip report 4. Cancelled lies
        // outside the sequence and reports 0.
        case OrderState::Commented:
            return 4;
        case OrderState::Cancelled:
            return 0;
    }
    return 0;
}

std::string Orders::nextId() {
    return std::to_string(nextId_++);
}

Order& Orders::add(Order order) {
    if (order.id.empty()) order.id = nextId();
    // Keeps the counter ahead of ids that came with the order: adding "800005" moves it to 800006,
    // so a later nextId cannot repeat it. An id that is not a number leaves the counter alone.
    if (auto number = parseInteger(order.id); number && *number >= nextId_) nextId_ = *number + 1;
    // Each order has its own allocation, so references and pointers handed out stay valid when the
    // vector grows.
    orders_.push_back(std::make_unique<Order>(std::move(order)));
    return *orders_.back();
}

Order* Orders::find(const std::string& id) {
    for (auto& order : orders_) {
        if (order->id == id) return order.get();
    }
    return nullptr;
}

std::vector<Order*> Orders::ofUser(const std::string& userId) {
    std::vector<Order*> out;
    for (auto& order : orders_) {
        if (order->userId == userId) out.push_back(order.get());
    }
    // The timestamps are fixed-width, year first, so comparing them as text orders them by time.
    // Orders created in the same second keep the order they were added in.
    std::stable_sort(out.begin(), out.end(),
                     [](const Order* a, const Order* b) { return a->created > b->created; });
    return out;
}

std::vector<const Order*> Orders::commentedOn(const std::string& productId) const {
    std::vector<const Order*> out;
    for (const auto& order : orders_) {
        if (order->productId == productId && order->comment.is_object()) out.push_back(order.get());
    }
    std::stable_sort(out.begin(), out.end(), [](const Order* a, const Order* b) {
        // A comment without a "Time" compares as empty text and so sorts last.
        return a->comment.value("Time", "") > b->comment.value("Time", "");
    });
    return out;
}

int Orders::sharesHeld(const std::string& productId, const std::string& goDate, const std::string& userId) const {
    int shares = 0;
    for (const auto& order : orders_) {
        if (order->productId == productId && order->goDate == goDate && order->state != OrderState::Cancelled &&
            (userId.empty() || order->userId == userId)) {
            shares += order->shares;
        }
    }
    return shares;
}

int Orders::booked(const std::string& productId, const std::string& goDate) const {
    int persons = 0;
    for (const auto& order : orders_) {
        if (order->productId == productId && order->goDate == goDate &&
            order->state != OrderState::Cancelled) {
            persons += order->adults + order->children;
        }
    }
    return persons;
}

// The 0 for an unknown sub-order makes pay refuse it, because pay needs an amount due above half a
// cent.
double Order::dueOf(const std::string& subOrderId) const {
    if (subOrderId.empty()) return due();
    for (const auto& sub : subOrders) {
        if (sub.id == subOrderId) return sub.due();
    }
    return 0;
}

bool Orders::pay(Order& order, double amount, const std::string& subOrderId) {
    // Half a cent of slack absorbs rounding in the doubles: with 100 due, 100.004 is accepted and
    // 100.01 refused.
    constexpr double kCent = 0.005;
    const double due = order.dueOf(subOrderId);
    if (!order.payable() || due <= kCent || amount <= kCent || amount > due + kCent) return false;
    // The order's own sum grows for sub-order payments too, so order.due() covers both ways of
    // paying.
    order.paid += amount;
    if (!subOrderId.empty()) {
        for (auto& sub : order.subOrders) {
            if (sub.id != subOrderId) continue;
            sub.paidAmount += amount;
            sub.paid = sub.due() <= kCent;
        }
    } else if (order.due() <= kCent) {
        // Settling the whole order closes its instalments as well. Their paidAmount stays as it
        // was, since SubOrder::due() gives 0 once the flag is set.
        for (auto& sub : order.subOrders) sub.paid = true;
    }
    // With no sub-orders this is true, and the order's own balance decides alone. With two
    // instalments of 500, paying the first leaves 500 due and the state unchanged; paying the
    // second makes the order Paid.
    const bool subsPaid =
        std::all_of(order.subOrders.begin(), order.subOrders.end(), [](const SubOrder& s) { return s.paid; });
    if (order.due() <= kCent && subsPaid) order.state = OrderState::Paid;
    return true;
}

// "S_800001_80000102" gives order 800001 and sub-order 80000102; a plain id leaves `subOrderId`
// empty, meaning the whole order. Whether the order holds that sub-order is not checked here:
// dueOf answers 0 for one it does not hold.
Order* Orders::findPayable(const std::string& code, std::string& subOrderId) {
    subOrderId.clear();
    if (code.rfind("S_", 0) == 0) {
        const auto parts = split(code, '_');
        if (parts.size() != 3) return nullptr;
        subOrderId = parts[2];
        return find(parts[1]);
    }
    return find(code);
}

}  // namespace devserver

namespace devserver {

Order* Orders::findBySubOrder(const std::string& subOrderId) {
    for (auto& order : orders_) {
        for (const auto& sub : order->subOrders) {
            if (sub.id == subOrderId) return order.get();
        }
    }
    return nullptr;
}

Order* Orders::findByTradeNumber(const std::string& number, std::string& subOrderId, bool withCode) {
    subOrderId.clear();
    // Two characters of prefix and at least one of id are needed before anything can be looked up.
    if (number.size() < 3) return nullptr;
    const auto parts = split(std::string_view(number).substr(2), '_');
    Order* order = nullptr;
    // Empty means the number carried no code, which the last check treats differently from a wrong
    // code.
    std::optional<std::string> code;
    std::string expected;
    if (number.compare(0, 2, "01") == 0) {
        order = find(parts[0]);
        if (parts.size() > 1) code = parts[1];
        if (order) expected = order->code;
    } else if (number.compare(0, 2, "02") == 0) {
        // With the order id first (three parts or more), or the sub-order id alone.
        if (parts.size() >= 3) {
            subOrderId = parts[1];
            order = find(parts[0]);
            code = parts[2];
        } else {
            subOrderId = parts[0];
            order = findBySubOrder(subOrderId);
            if (parts.size() > 1) code = parts[1];
        }
        if (order) {
            for (const auto& sub : order->subOrders) {
                if (sub.id == subOrderId) expected = sub.code;
            }
        }
    }
    // A code that is present must match in either mode; a missing one passes only when `withCode`
    // is off. A prefix other than "01" or "02" leaves `order` null and ends here too.
    if (!order || (code ? *code != expected : withCode)) return nullptr;
    return order;
}

}  // namespace devserver
