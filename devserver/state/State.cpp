/*
 * Fills the server's state from the fixture folder and creates the orders users place afterwards.
 * The catalog is loaded before the orders because seedOrders copies names, class and prices from
 * it. Seeded dates are offsets from the clock's today, so trips and bookings keep their distance
 * from the current day whenever the server starts. Seeded and placed orders both get their code
 * from orderCode and enter through orders.add.
 */
#include "devserver/state/State.h"

#include <algorithm>

namespace devserver {

namespace {

// A name that matches none of the four, an empty one included, means unpaid; only then does the
// stage matter.
OrderState stateFrom(const std::string& name, const std::string& stage) {
    if (name == "paid") return OrderState::Paid;
    if (name == "travelled") return OrderState::Travelled;
    if (name == "commented") return OrderState::Commented;
    if (name == "cancelled") return OrderState::Cancelled;
    return stage == "intent" ? OrderState::Intent : OrderState::AwaitingPayment;
}

// Prefix, date digits and the last four characters of the id: "RV", 2024-03-05 and "800001" give
// "RV202403050001". An id of four characters or fewer is used whole.
std::string orderCode(const std::string& prefix, const Date& date, const std::string& id) {
    std::string digits = date.text();
    std::erase(digits, '-');
    return prefix + digits + id.substr(id.size() > 4 ? id.size() - 4 : 0);
}

}  // namespace

State::State(std::function<std::time_t()> clock) : clock_(std::move(clock)) {}

bool State::load(const std::filesystem::path& folder, std::string& error) {
    if (!catalog.load(folder, error)) return false;
    auto users = readJsonFile(folder / "users.json", error);
    if (!users) return false;
    // A missing key or a wrong type throws inside these calls and becomes a false return with a
    // reason. What was loaded before the throw stays in place.
    try {
        accounts.load(users->at("users"));
        wallet.load(users->at("giftCards"));
        seedOrders(users->at("orders"));
        for (const auto& code : users->value("inviteCodes", nlohmann::json::array()))
            inviteCodes.insert(code.get<std::string>());
    } catch (const nlohmann::json::exception& e) {
        error = std::string("users.json: ") + e.what();
        return false;
    }
    return true;
}

void State::seedOrders(const nlohmann::json& entries) {
    const Date day = today();
    for (const auto& entry : entries) {
        const Product* product = catalog.product(entry.at("ProductID").get<std::string>());
        // An entry whose product the catalog does not have is skipped without failing the load.
        if (!product) continue;
        Order order;
        order.id = entry.at("OrderID").get<std::string>();
        order.userId = entry.at("UserID").get<std::string>();
        order.productId = product->id;
        order.classId = product->classId;
        order.productName = product->name;
        order.startCity = product->startCity;
        order.adults = entry.value("Person", 1);
        order.children = entry.value("Child", 0);
        order.goDate = day.plusDays(entry.value("goInDays", 30)).text();
        // Two adults at 3000 and one child at 2000 make 8000. Seeded orders use the product's base
        // prices, whereas placeOrder takes them from its caller.
        order.total = order.adults * product->price + order.children * product->childPrice;
        const std::string stage = entry.value("stage", "");
        order.state = stateFrom(entry.value("state", ""), stage);
        const Date created = day.plusDays(-entry.value("createdDaysAgo", 10));
        order.created = created.text() + " 10:00:00";
        order.code = orderCode(product->isSpecialSale() ? "T" : "RV", created, order.id);
        order.contactName = entry.value("OrderUserName", "");
        order.contactPhone = entry.value("OrderPhone", "");
        // States past payment count as paid in full, so due() gives 0 for them.
        if (order.state != OrderState::Intent && order.state != OrderState::AwaitingPayment &&
            order.state != OrderState::Cancelled) {
            order.paid = order.total;
        }
        if (order.state == OrderState::Commented && entry.contains("comment")) {
            order.comment = entry.at("comment");
            // Author and time are set here even if the fixture's comment has them, which keeps
            // them in line with the order. commentedOn sorts by this "Time".
            order.comment["UserName"] = order.contactName;
            order.comment["Time"] = created.plusDays(20).text() + " 20:00:00";
        } else if (order.state == OrderState::Commented) {
            order.comment = {{"UsrComment", "行程安排紧凑，酒店很好，导游热情。"},
                             {"UsrSatisfactionLevelStar", 5},
                             {"TrafficScore", 5},
                             {"LodgingScore", 4},
                             {"CustomerServiceScore", 5},
                             {"GuideScore", 5},
                             {"CommentImageList", nlohmann::json::array()},
                             {"UserName", order.contactName},
                             {"Time", created.plusDays(20).text() + " 20:00:00"}};
        }
        if (stage == "split") {
            // Instalments of whole yuan ("parts", two unless told), the first "paidParts" (one
            // unless told) already paid; the last takes the rest.
            const int parts = std::max(2, entry.value("parts", 2));
            // At most all but one part can be paid, so a split order keeps at least one instalment
            // open.
            const int paidParts = std::clamp(entry.value("paidParts", 1), 0, parts - 1);
            // The cast drops the fraction: 1000 in three parts gives a share of 333, and the last
            // part becomes 1000 - 666 = 334, so the parts add up to the total.
            const double share = static_cast<int>(order.total / parts);
            for (int part = 1; part <= parts; ++part) {
                const double amount = part < parts ? share : order.total - share * (parts - 1);
                const std::string number = (part < 10 ? "0" : "") + std::to_string(part);
                // Part 1 of order "800001" gets the id "80000101". A part that starts as paid
                // keeps a paidAmount of 0, because its flag alone makes due() return 0.
                order.subOrders.push_back(
                    {order.id + number, order.code + "-" + std::to_string(part), amount, part <= paidParts});
                // The order's sum must include the paid parts, or order.due() would ask for them
                // again.
                if (part <= paidParts) order.paid += amount;
            }
        }
        orders.add(std::move(order));
    }
}

std::string State::addUpload(std::string bytes) {
    // The number comes from the map's size, so names stay unique only as long as no entry is
    // removed.
    const std::string name = "upload-" + std::to_string(uploads.size() + 1) + ".jpg";
    uploads[name] = std::move(bytes);
    return name;
}

int State::seatsLeft(const Product& product, const Departure& departure) const {
    // Booked persons are adults plus children of orders not cancelled. The floor keeps the result
    // at 0 when they exceed the departure's seats.
    return std::max(0, departure.seats - orders.booked(product.id, departure.date.text()));
}

// Seats are not checked here; that is left to the caller, with seatsLeft. The returned reference
// stays valid as more orders are added.
Order& State::placeOrder(const User& user, const Product& product, const std::string& goDate, int adults,
                         int children, double adultPrice, double childPrice) {
    Order order;
    // nextId has already moved the counter past this id, so add leaves the counter as it is.
    order.id = orders.nextId();
    order.userId = user.id;
    order.productId = product.id;
    order.classId = product.classId;
    order.productName = product.name;
    order.startCity = product.startCity;
    order.goDate = goDate;
    order.adults = adults;
    order.children = children;
    order.total = adults * adultPrice + children * childPrice;
    order.state = OrderState::Intent;
    order.created = dateTimeText(now());
    order.code = orderCode(product.isSpecialSale() ? "T" : "RV", today(), order.id);
    order.contactName = user.info.value("RealName", user.userName);
    order.contactPhone = user.mobile;
    return orders.add(std::move(order));
}

}  // namespace devserver
