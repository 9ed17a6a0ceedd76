/*
 * Fetches the cost items when the screen loads and lists them in a table. The reply goes into
 * CostArrayList on the service, and the row count, cells and heights are all read from there, so
 * storing the list must come before the reload. The callbacks hold the screen weakly and do
 * nothing once it is gone; a failure leads through offerRetry back to loadData.
 */
#include "sale/RVCostVC.h"

#include <nlohmann/json.hpp>

#include "api/RVClient.h"
#include "api/RVProductDetailService.h"
#include "foundation/JsonRead.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/TableView.h"
#include "parts/NoNetworkAlert.h"
#include "parts/ViewControllerHUD.h"
#include "sale/CellNib.h"
#include "sale/RVCostCell.h"
#include "sale/ScreenNib.h"

namespace ravo {

RVCostVC::RVCostVC(std::shared_ptr<RVProductDetailService> service) : productService(std::move(service)) {}

std::shared_ptr<RVCostVC> RVCostVC::initWithServiceForCost(std::shared_ptr<RVProductDetailService> service) {
    return std::make_shared<RVCostVC>(std::move(service));
}

void RVCostVC::registerNib() {
    registerTableScreenNib<RVCostVC>("RVCostVC", &RVCostVC::tableView);
}

void RVCostVC::viewDidLoad() {
    PageViewVC::viewDidLoad();
    navigationItem()->setTitle("费用说明");
    if (auto table = tableView.lock()) table->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    loadData();
}

void RVCostVC::viewWillAppear(bool animated) {
    PageViewVC::viewWillAppear(animated);
    // An empty list replaces whatever the service held, so items from another visit don't show
    // while the request runs.
    productService->CostArrayList.emplace();
}

void RVCostVC::viewWillDisappear(bool animated) {
    PageViewVC::viewWillDisappear(animated);
    productService->CostArrayList.reset();
}

void RVCostVC::backNav() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void RVCostVC::loadData() {
    // Checked before the overlay is shown, so this return leaves none on screen.
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        return;
    }
    showLoadingWithMessage(*this);
    auto weak = kit::weakOf(this);
    productService->ExplanationOfCostWithBlock(
        [weak](const JsonValue& list) {
            auto self = weak.lock();
            if (!self) return;
            hideLoading(*self);
            // An element can be null and still takes a row, hence the null checks in the cell and
            // height methods.
            self->productService->CostArrayList = keepElements(list.get());
            if (auto table = self->tableView.lock()) table->reloadData();
        },
        [weak](const std::optional<std::string>&, const std::optional<std::string>&) {
            auto self = weak.lock();
            if (!self) return;
            self->offerRetry();
        });
}

int RVCostVC::numberOfRowsInSection(kit::TableView&, int) {
    const auto& items = productService->CostArrayList;
    // Between disappearing and the next appearance there is no list, and the table counts 0 rows.
    return items ? int(items->size()) : 0;
}

std::shared_ptr<kit::TableViewCell> RVCostVC::cellForRowAtIndexPath(kit::TableView& table,
                                                                    const kit::IndexPath& indexPath) {
    auto cell = dequeueOrLoadCell<RVCostCell>(table, RVCostCell::kReuseIdentifier, "RVCostCell");
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const auto& items = productService->CostArrayList;
    if (items && std::size_t(indexPath.row) < items->size() && (*items)[std::size_t(indexPath.row)])
        cell->setDataSourceForCost(*(*items)[std::size_t(indexPath.row)]);
    return cell;
}

std::optional<double> RVCostVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
    const auto& items = productService->CostArrayList;
    // 60 is what rowOfHightForCost adds to the text height, so a row without an item is as high as
    // one whose text takes no space.
    if (!items || std::size_t(indexPath.row) >= items->size() || !(*items)[std::size_t(indexPath.row)]) return 60;
    return RVCostCell::rowOfHightForCost(*(*items)[std::size_t(indexPath.row)]);
}

}  // namespace ravo
