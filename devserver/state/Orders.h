#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace devserver {

enum class OrderState {
    Intent,           // created on the booking pages, travellers not yet complete ("意向订单")
    AwaitingPayment,  // complete, waiting for payment
    Paid,
    Travelled,  // back from the trip, may be commented
    Commented,
    Cancelled,
};

struct SubOrder {
    std::string id;
    std::string code;
    double amount = 0;
    bool paid = false;
    // What was paid towards it so far (a gift card may pay part of it).
    double paidAmount = 0;

    double due() const { return paid || paidAmount >= amount ? 0 : amount - paidAmount; }
};

struct Order {
    std::string id;
    std::string code;
    std::string userId;
    std::string productId;
    std::string classId;  // "12" group tour, "15" free tour, "41" special sale
    std::string productName;
    std::string goDate;
    std::string startCity;
    int adults = 0;
    int children = 0;
    // Shares of a special-sale order (its travellers share them).
    int shares = 0;
    double total = 0;
    double paid = 0;
    OrderState state = OrderState::Intent;
    std::vector<SubOrder> subOrders;
    std::string contactName;
    std::string contactPhone;
    std::string created;  // "yyyy-MM-dd HH:mm:ss"
    std::string cancelReason;
    nlohmann::json travellers = nlohmann::json::array();
    nlohmann::json comment;  // null until commented

    double due() const { return total > paid ? total - paid : 0; }
    // What is due on one sub-order, or on the whole order when `subOrderId` is empty; 0 for a
    // sub-order it does not hold.
    double dueOf(const std::string& subOrderId) const;
    bool payable() const { return state == OrderState::Intent || state == OrderState::AwaitingPayment; }
    // Server wording: the list's "OrderType" and the detail's "OrderStatus".
    std::string stateText() const;
    std::string statusText() const;
    int process() const;  // "OrderProcess": 1 预订, 2 支付, 3 出游, 4 点评
};

// Every order of every user. Not thread-safe: the server holds its state lock while handling.
class Orders {
public:
    Order& add(Order order);
    Order* find(const std::string& id);
    // The user's orders, newest first.
    std::vector<Order*> ofUser(const std::string& userId);
    // Orders of a product that carry a comment, newest first.
    std::vector<const Order*> commentedOn(const std::string& productId) const;
    // Persons booked on a departure by orders that are not cancelled.
    int booked(const std::string& productId, const std::string& goDate) const;
    // Special-sale shares held on a departure by orders that are not cancelled, of one user or
    // (no user given) of all.
    int sharesHeld(const std::string& productId, const std::string& goDate, const std::string& userId = {}) const;

    // Records a payment towards the whole order, or towards one sub-order when `subOrderId` is
    // given. The order (a sub-order) is paid once what was paid covers what was due. False, and
    // nothing recorded, when nothing is payable or `amount` is not above 0 and at most what is due.
    bool pay(Order& order, double amount, const std::string& subOrderId = {});
    // Finds the order of a payment code: "S_<OrderID>_<OrderSonID>" (a sub-order) or an order id.
    Order* findPayable(const std::string& code, std::string& subOrderId);
    // The order holding that sub-order.
    Order* findBySubOrder(const std::string& subOrderId);
    // The order of a payment channel's trade number: "01<OrderID>[_<OrderCode>]" for a whole
    // order, "02<OrderID>_<OrderSonID>_<code>", "02<OrderSonID>_<code>" or "02<OrderSonID>" for a
    // sub-order. A code that is not the order's (or sub-order's) finds nothing; so does a missing
    // one when `withCode` is set.
    Order* findByTradeNumber(const std::string& number, std::string& subOrderId, bool withCode = false);

    std::string nextId();

private:
    std::vector<std::unique_ptr<Order>> orders_;
    long long nextId_ = 800001;
};

}  // namespace devserver
