#pragma once

namespace ravo {

struct RVOrderList;

// Whether an order-list row is a free tour (classes 15, 16 and 29), whose pay and traveller
// pages live on the agency's web site rather than the booking host.
bool isFreeTourOrder(const RVOrderList& row);

}  // namespace ravo
