/*
 * A view that fills itself with one table and serves as that table's data source and delegate. Row
 * count, cells and heights are read straight from the service's rule list at the time the table
 * asks, with no copy kept here. It does not reload the table itself, so whoever changes the list
 * has to do that. The service must not be null.
 */
#include "sale/RVPreferentialVC.h"

#include "api/RVProductDetailService.h"
#include "kit/TableView.h"
#include "parts/PreferentailCell.h"
#include "sale/CellNib.h"

namespace ravo {

// Leaves preferTableView empty; initWithFrame() builds the table, since the weak pointers it hands
// out need an object already owned by a shared_ptr.
RVPreferentialVC::RVPreferentialVC(const kit::Rect& frame, std::shared_ptr<RVProductDetailService> service)
    : kit::View(frame), productService(std::move(service)) {}

std::shared_ptr<RVPreferentialVC> RVPreferentialVC::initWithFrame(const kit::Rect& frame,
                                                                  std::shared_ptr<RVProductDetailService> service) {
    auto list = std::make_shared<RVPreferentialVC>(frame, std::move(service));
    list->preferTableView = std::make_shared<kit::TableView>(kit::Rect(0, 0, frame.width(), frame.height()),
                                                             kit::TableViewStyle::Plain);
    list->preferTableView->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    // Weak on purpose: the list owns the table, and a strong pointer back would keep both alive
    // for good.
    list->preferTableView->setDataSource(std::weak_ptr<kit::TableViewDataSource>(list));
    list->preferTableView->setDelegate(std::weak_ptr<kit::TableViewDelegate>(list));
    list->addSubview(list->preferTableView);
    return list;
}

int RVPreferentialVC::numberOfRowsInSection(kit::TableView&, int) {
    return int(productService->PrefernentialArrayList.size());
}

std::shared_ptr<kit::TableViewCell> RVPreferentialVC::cellForRowAtIndexPath(kit::TableView& table,
                                                                           const kit::IndexPath& indexPath) {
    auto cell = dequeueOrLoadCell<PreferentailCell>(table, "cell", "PreferentailCell");
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const auto& rules = productService->PrefernentialArrayList;
    // The list can shrink between the row count and this call; a row past its end gets a cell that
    // is not filled.
    if (std::size_t(indexPath.row) < rules.size()) cell->setDataSourceForPre(rules[std::size_t(indexPath.row)]);
    return cell;
}

std::optional<double> RVPreferentialVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
    const auto& rules = productService->PrefernentialArrayList;
    // Same guard as in the cell callback: a row past the end takes no height.
    if (std::size_t(indexPath.row) >= rules.size()) return 0;
    return PreferentailCell::rowOfHightForPreferentail(rules[std::size_t(indexPath.row)]);
}

}  // namespace ravo
