#pragma once

#include <memory>
#include <optional>
#include <string>

namespace kit {
class ViewController;
}

namespace ravo {

// Pushes a product's native detail screen on `from`'s stack: the group-tour scene
// ("RVFTProductDetail" / "FTProductDetail", class "跟团游") or the free-tour scene
// ("RVSTProductDetail" / "STProductDetailVC", class "自由行"), with a new product service for
// `productId` and, when given, the breadcrumb; with `hidesBottomBar` the screen hides the tab bar
// while it shows.
void openProductScreen(const std::shared_ptr<kit::ViewController>& from, const std::string& productId,
                       bool groupTour, const std::optional<std::string>& breadcrumb,
                       bool hidesBottomBar = false);

}  // namespace ravo
