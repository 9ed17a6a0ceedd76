/*
 * Brings a list of all orders to the top after a payment, reusing the one nearest the top of the
 * stack or pushing a new one.
 */
#include "orders/OrderLists.h"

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

void showAllOrdersAfterPayment(kit::NavigationController& navigation, bool byState) {
    auto list = lastOnStack<RVOrderListVC>(navigation);
    if (!list) {
        navigation.pushViewController(orderListAfterPayment(2), true);
        return;
    }
    list->service->orderState = 2;
    if (byState) list->setIsOrderState(true);
    // The old rows are emptied and redrawn before the load starts, so orders from before the
    // payment are not left standing meanwhile.
    list->service->orderList = std::vector<RVOrderList>{};
    list->reloadData();
    list->loadData();
    navigation.popToViewController(list, true);
}

}  // namespace ravo
