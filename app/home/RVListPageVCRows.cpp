// The list page's tables: rows of products, and the detail screen a tapped row opens.
#include "api/RVHomeService.h"
#include "api/RVProductService.h"
#include "detail/DetailScreen.h"
#include "home/ListPageRows.h"
#include "home/RVListPageCell.h"
#include "home/RVListPageVC.h"
#include "home/RVProductPlaceholderVC.h"
#include "kit/NavigationController.h"
#include "kit/Storyboard.h"
#include "kit/TableView.h"

namespace ravo {

int RVListPageVC::numberOfRowsInSection(kit::TableView& tableView, int) {
    return static_cast<int>(tab(tabOf(tableView)).rows.size());
}

std::optional<double> RVListPageVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<kit::TableViewCell> RVListPageVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                        const kit::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<RVListPageCell>(
        tableView.dequeueReusableCellWithIdentifier(RVListPageCell::kReuseIdentifier, indexPath));
    if (!cell) cell = RVListPageCell::create();
    const auto& rows = tab(tabOf(tableView)).rows;
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < rows.size()) {
        fillListPageCell(*cell, rows[row], {isNationwide, service->listPageModel.travelClassID});
    }
    return cell;
}

void RVListPageVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto& rows = tab(tabOf(tableView)).rows;
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < rows.size()) openDetail(rows[row]);
}

void RVListPageVC::openDetail(const RVProductDetailList& product) {
    const std::string content = getDestination();
    auto productService = std::make_shared<RVProductService>();
    productService->productId = product.ID;
    // Only the exact class text routes to the group tour; everything else is a free tour.
    const bool groupTour = product.RavoTravelClassID == "跟团游";
    auto storyboard =
        kit::Storyboard::storyboardWithName(groupTour ? "RVFTProductDetail" : "RVSTProductDetail");
    productService->ravoProductClassId = groupTour ? "跟团游" : "自由行";
    auto screen = storyboard ? storyboard->instantiateViewControllerWithIdentifier(
                                   groupTour ? "FTProductDetail" : "STProductDetailVC")
                             : nullptr;
    const std::string breadcrumb = GAStr + "->" + content + "产品页";
    if (auto detail = std::dynamic_pointer_cast<DetailScreen>(screen)) {
        detail->setService(productService);
        detail->setGAStr(breadcrumb);
    } else if (auto placeholder = std::dynamic_pointer_cast<RVProductPlaceholderVC>(screen)) {
        placeholder->setService(productService);
        placeholder->setGAStr(breadcrumb);
    } else {
        return;
    }
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

}  // namespace ravo
