#pragma once

#include <cstdint>
#include <memory>

#include "kit/NavigationController.h"

namespace ravo {

class RVOrderListVC;

// A new order list of an order state (1 awaiting payment, 2 all orders) as a payment leaves it:
// its back control returns to the root, its title already set.
std::shared_ptr<RVOrderListVC> orderListAfterPayment(std::uint64_t orderState);

// After a payment: the order list nearest the top of the stack shows all orders again, reloaded
// from the server, and comes to the top (marked as opened by a state when `byState`); with no
// list on the stack a new list of all orders is pushed.
void showAllOrdersAfterPayment(kit::NavigationController& navigation, bool byState);

// The screen of type T nearest the top of the stack, none when none is there.
template <class T>
std::shared_ptr<T> lastOnStack(const kit::NavigationController& navigation) {
    const auto& stack = navigation.viewControllers();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (auto screen = std::dynamic_pointer_cast<T>(*it)) return screen;
    }
    return nullptr;
}

}  // namespace ravo
