#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "devserver/core/Dates.h"
#include "devserver/state/Accounts.h"
#include "devserver/state/Catalog.h"
#include "devserver/state/Orders.h"
#include "devserver/state/PayConfig.h"
#include "devserver/state/Wallet.h"

namespace devserver {

// Everything the server knows, seeded from the fixtures. Handlers run under `mutex`.
class State {
public:
    explicit State(std::function<std::time_t()> clock);

    bool load(const std::filesystem::path& folder, std::string& error);

    std::time_t now() const { return clock_(); }
    Date today() const { return Date::fromTime(clock_()); }

    // Seats left on a departure after the orders placed so far.
    int seatsLeft(const Product& product, const Departure& departure) const;
    // A new order for a product (unpaid, "意向订单"); its code and amounts filled in.
    Order& placeOrder(const User& user, const Product& product, const std::string& goDate, int adults,
                      int children, double adultPrice, double childPrice);

    std::mutex mutex;
    Catalog catalog;
    Accounts accounts;
    Orders orders;
    Wallet wallet;
    PayConfig payConfig;
    // Photos uploaded with comments and profiles, served by the image host under their names.
    std::map<std::string, std::string> uploads;
    // The store invite codes registration accepts.
    std::set<std::string> inviteCodes;
    // Keeps an uploaded photo; the name to put after "/img/".
    std::string addUpload(std::string bytes);

private:
    void seedOrders(const nlohmann::json& entries);
    std::function<std::time_t()> clock_;
};

}  // namespace devserver
