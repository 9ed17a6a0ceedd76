/*
 * Parses the class ID first, so the free-tour classes are compared as numbers, not text.
 */
#include "orders/FreeTourOrder.h"

#include "model/RVOrderList.h"
#include "sys/NumberScan.h"

namespace ravo {

bool isFreeTourOrder(const RVOrderList& row) {
    const auto number = sys::integerValue(row.RavoTravelClassID);
    return number == 15 || number == 16 || number == 29;
}

}  // namespace ravo
