// The list page's tables: rows of products, and the detail screen a tapped row opens.
#include "api/RVHomeService.h"
#include "detail/DetailScreen.h"
#include "home/RVListPageVC.h"
#include "kit/NavigationController.h"
#include "kit/TableView.h"
#include "parts/ListPageRows.h"
#include "parts/RVListPageCell.h"

namespace ravo {

int RVListPageVC::numberOfRowsInSection(kit::TableView& tableView, int) {
    // Each table has its own tab, and tabOf finds it from the table, so the same methods serve all
    // the lists in the pager.
    return static_cast<int>(tab(tabOf(tableView)).rows.size());
}

std::optional<double> RVListPageVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<kit::TableViewCell> RVListPageVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                        const kit::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<RVListPageCell>(
        tableView.dequeueReusableCellWithIdentifier(RVListPageCell::kReuseIdentifier, indexPath));
    // Covers both a null result and a cell of another class, since the cast turns either into
    // null.
    if (!cell) cell = RVListPageCell::create();
    const auto& rows = tab(tabOf(tableView)).rows;
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A row past the end returns an unfilled cell instead of reading outside the list; a negative
    // row becomes a huge index and fails the same test.
    if (row < rows.size()) {
        fillListPageCell(*cell, rows[row], {isNationwide, service->listPageModel.travelClassID});
    }
    return cell;
}

void RVListPageVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
    // Deselected first, so the highlight fades even when the row is out of range and nothing
    // opens.
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto& rows = tab(tabOf(tableView)).rows;
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < rows.size()) openDetail(rows[row]);
}

// A missing ID is passed on as empty text. The breadcrumb is built for this call alone: GAStr
// itself stays unchanged, so opening several products in turn doesn't pile up steps.
void RVListPageVC::openDetail(const RVProductDetailList& product) {
    // Only the exact class text routes to the group tour; everything else is a free tour.
    DetailScreen::open(kit::sharedOf(this), product.ID.value_or(""), product.RavoTravelClassID == "跟团游",
                       GAStr + "->" + getDestination() + "产品页");
}

}  // namespace ravo
