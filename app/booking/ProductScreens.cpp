/*
 * Builds a product's detail screen from a storyboard and pushes it. The one groupTour flag picks
 * the class name, the storyboard and the scene identifier, so the three stay matched. The service,
 * breadcrumb and bar setting are handed over before the push.
 */
#include "booking/ProductScreens.h"

#include "api/RVProductService.h"
#include "detail/DetailScreen.h"
#include "kit/NavigationController.h"
#include "kit/Storyboard.h"

namespace ravo {

void openProductScreen(const std::shared_ptr<kit::ViewController>& from, const std::string& productId,
                       bool groupTour, const std::optional<std::string>& breadcrumb, bool hidesBottomBar) {
    auto service = std::make_shared<RVProductService>();
    service->productId = productId;
    service->ravoProductClassId = groupTour ? "跟团游" : "自由行";
    auto storyboard = kit::Storyboard::storyboardWithName(groupTour ? "RVFTProductDetail" : "RVSTProductDetail");
    auto scene = storyboard ? storyboard->instantiateViewControllerWithIdentifier(
                                  groupTour ? "FTProductDetail" : "STProductDetailVC")
                            : nullptr;
    auto detail = std::dynamic_pointer_cast<DetailScreen>(scene);
    auto navigation = from ? from->navigationController() : nullptr;
    // Nothing is shown or reported when the scene is missing or no DetailScreen, or when `from` is
    // null or has no navigation stack.
    if (!detail || !navigation) return;
    detail->setService(service);
    if (breadcrumb) detail->setGAStr(*breadcrumb);
    if (hidesBottomBar) detail->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(detail, true);
}

}  // namespace ravo
