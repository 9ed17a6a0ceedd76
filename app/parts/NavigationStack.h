#pragma once

#include <memory>

#include "kit/NavigationController.h"

namespace ravo {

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
