/*
 * Works out how many shares of a special sale can still be bought. The limits are read from the
 * product's "sale" object, then the shares held by orders are subtracted, first for the departure
 * and then for one user. Counts are taken afresh from the orders on each call.
 */
#include "devserver/actions/SaleShares.h"

#include <algorithm>

namespace devserver {

SaleShares SaleShares::of(const Product& product) {
    const auto sale = product.raw.value("sale", nlohmann::json::object());
    SaleShares shares;
    // At least one person per share, even if the fixture says 0.
    shares.personNum = std::max(1, sale.value("personNum", 1));
    shares.perDeparture = sale.value("cutNum", 0);
    // Without its own cap a user may hold the departure's whole quota.
    shares.userCap = sale.value("userCap", shares.perDeparture);
    return shares;
}

int SaleShares::left(const Context& context, const Product& product, const Departure& departure) const {
    const auto sale = product.raw.value("sale", nlohmann::json::object());
    // Departures given by their position in the calendar have nothing left.
    const auto all = context.state.catalog.departures(product, context.state.today());
    for (const auto& index : sale.value("soldOut", nlohmann::json::array())) {
        // An entry that is not an unsigned number becomes all.size(), which the next test skips.
        const auto position = index.is_number_unsigned() ? index.get<std::size_t>() : all.size();
        if (position < all.size() && all[position].date == departure.date) return 0;
    }
    const int held = context.state.orders.sharesHeld(product.id, departure.date.text());
    return std::max(0, perDeparture - held);
}

int SaleShares::forUser(const Context& context, const Product& product, const Departure& departure,
                        const std::string& userId) const {
    const int held = context.state.orders.sharesHeld(product.id, departure.date.text(), userId);
    // With 10 shares, 8 held in total, a cap of 5 and 1 held by this user, the smaller of 2 and 4
    // is left: 2.
    return std::max(0, std::min(left(context, product, departure), userCap - held));
}

}  // namespace devserver
