#pragma once

#include <string>

#include "devserver/core/Context.h"
#include "devserver/state/Catalog.h"

namespace devserver {

// How a special sale sells its departures: shares of `personNum` people each, `cutNum` shares a
// departure (none on the departures its "soldOut" names), at most `userCap` shares a user holds on one departure,
// each share at the departure's adult price.
struct SaleShares {
    int personNum = 1;
    int perDeparture = 0;
    int userCap = 0;

    static SaleShares of(const Product& product);
    // Shares of the departure no order holds yet.
    int left(const Context& context, const Product& product, const Departure& departure) const;
    // The most shares `userId` may still buy on the departure.
    int forUser(const Context& context, const Product& product, const Departure& departure,
                const std::string& userId) const;
};

}  // namespace devserver
