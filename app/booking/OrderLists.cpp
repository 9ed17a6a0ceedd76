/*
 * Builds an order list over a new service; the state and the flag are both set before reloadData
 * runs.
 */
#include "booking/OrderLists.h"

#include "api/RVMyHomeService.h"
#include "orders/RVOrderListVC.h"

namespace ravo {

std::shared_ptr<RVOrderListVC> orderListAfterPayment(std::uint64_t orderState) {
    auto service = std::make_shared<RVMyHomeService>();
    service->orderState = orderState;
    auto list = std::make_shared<RVOrderListVC>(service);
    list->setIsOrderState(true);
    list->reloadData();
    return list;
}

}  // namespace ravo
