/*
 * Opens a product's detail screen from a list, with one flag choosing the product class, the
 * storyboard and the scene identifier together. These three have to agree, so a change to one
 * branch usually concerns all of them.
 */
#include "account/ProductDetailRoute.h"

#include <memory>

#include "api/RVProductService.h"
#include "home/RVProductPlaceholderVC.h"
#include "kit/NavigationController.h"
#include "kit/Storyboard.h"

namespace ravo {

void pushProductDetail(kit::NavigationController& navigation, const std::string& productId, bool groupTour,
                       const std::optional<std::string>& breadcrumb) {
    auto service = std::make_shared<RVProductService>();
    service->productId = productId;
    service->ravoProductClassId = groupTour ? "跟团游" : "自由行";
    auto storyboard = kit::Storyboard::storyboardWithName(groupTour ? "RVFTProductDetail" : "RVSTProductDetail");
    auto screen = storyboard ? storyboard->instantiateViewControllerWithIdentifier(
                                   groupTour ? "FTProductDetail" : "STProductDetailVC")
                             : nullptr;
    auto detail = std::dynamic_pointer_cast<RVProductPlaceholderVC>(screen);
    // A missing storyboard or a scene of another class both end as null here, and nothing is
    // pushed.
    if (!detail) return;
    // Service and breadcrumb are set before the push, so the screen has them by the time it
    // appears.
    detail->setService(service);
    if (breadcrumb) detail->setGAStr(*breadcrumb);
    navigation.pushViewController(detail, true);
}

}  // namespace ravo
