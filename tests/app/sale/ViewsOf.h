#pragma once

#include <memory>
#include <vector>

#include "kit/View.h"

namespace ravo::test {

// The views of type T under `root` (not itself), depth-first in drawing order.
template <class T>
std::vector<std::shared_ptr<T>> viewsOf(const std::shared_ptr<kit::View>& root) {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& child : root->subviews()) {
        if (auto typed = std::dynamic_pointer_cast<T>(child)) found.push_back(typed);
        for (auto& nested : viewsOf<T>(child)) found.push_back(nested);
    }
    return found;
}

}  // namespace ravo::test
