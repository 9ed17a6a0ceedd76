#pragma once

#include <optional>
#include <string>

namespace kit {
class NavigationController;
}

namespace ravo {

// Pushes the detail screen of a product from the account lists: the group-tour scene
// ("RVFTProductDetail" / "FTProductDetail") or the free-tour scene ("RVSTProductDetail" /
// "STProductDetailVC"), on a new product service holding the id and the class "跟团游" or
// "自由行"; the breadcrumb is set only when given.
void pushProductDetail(kit::NavigationController& navigation, const std::string& productId, bool groupTour,
                       const std::optional<std::string>& breadcrumb);

}  // namespace ravo
