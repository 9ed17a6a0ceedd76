/*
 * Loads the notes, then lays out the table in two passes: a hidden one that builds the cells, and
 * a later one that shows them at their measured heights. The reply fills BookingArrayList and
 * reloads; the cells get the shared service and a callback that reloads the table again.
 * heightForRowAtIndexPath doubles as the switch between the passes: while bookHightList is empty
 * it hides the table, and once there are entries it ends the loading overlay and shows the rows.
 */
#include "sale/RVBookingVC.h"

#include "api/RVClient.h"
#include "api/RVProductDetailService.h"
#include "kit/NavigationItem.h"
#include "kit/TableView.h"
#include "parts/NoNetworkAlert.h"
#include "parts/ViewControllerHUD.h"
#include "sale/BookingCell.h"
#include "sale/CellNib.h"
#include "sale/ScreenNib.h"
#include "sys/Format.h"
#include "sys/NumberScan.h"

namespace ravo {

RVBookingVC::RVBookingVC(std::shared_ptr<RVProductDetailService> service) : productService(std::move(service)) {}

std::shared_ptr<RVBookingVC> RVBookingVC::initWithServiceForBooking(std::shared_ptr<RVProductDetailService> service) {
    return std::make_shared<RVBookingVC>(std::move(service));
}

void RVBookingVC::registerNib() {
    registerTableScreenNib<RVBookingVC>("RVBookingVC", &RVBookingVC::tableView);
}

void RVBookingVC::viewDidLoad() {
    PageViewVC::viewDidLoad();
    navigationItem()->setTitle("预订须知");
    if (auto table = tableView.lock()) table->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    loadData();
}

void RVBookingVC::viewWillAppear(bool animated) {
    PageViewVC::viewWillAppear(animated);
    // Each appearance starts from empty lists; heights left from an earlier visit would make the
    // first pass show the table too soon.
    productService->bookHightList.emplace();
    productService->BookingArrayList.emplace();
}

void RVBookingVC::viewWillDisappear(bool animated) {
    PageViewVC::viewWillDisappear(animated);
    productService->bookHightList.reset();
    productService->BookingArrayList.reset();
    productService->endReload = false;
}

void RVBookingVC::loadData() {
    // Returns before the overlay is shown, so there is none to hide.
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        return;
    }
    showLoadingWithMessage(*this);
    auto weak = kit::weakOf(this);
    productService->costWithSuccessBlock(
        [weak](const std::vector<ProductCost>& notes) {
            auto self = weak.lock();
            if (!self) return;
            // Rows are counted from this list, so it is stored before the reload.
            self->productService->BookingArrayList = notes;
            auto table = self->tableView.lock();
            // No note will ever report a height: nothing to wait for.
            if (notes.empty()) {
                hideLoading(*self);
                if (table) table->setHidden(false);
            }
            if (table) table->reloadData();
        },
        [weak](const std::optional<std::string>&, const std::optional<std::string>&) {
            auto self = weak.lock();
            if (!self) return;
            self->offerRetry();
        });
}

int RVBookingVC::numberOfRowsInSection(kit::TableView&, int) {
    const auto& notes = productService->BookingArrayList;
    return notes ? int(notes->size()) : 0;
}

std::shared_ptr<kit::TableViewCell> RVBookingVC::cellForRowAtIndexPath(kit::TableView& table,
                                                                       const kit::IndexPath& indexPath) {
    auto cell = dequeueOrLoadCell<BookingCell>(table, BookingCell::kReuseIdentifier, "BookingCell");
    cell->pdDetilSerVice = productService;
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const auto& notes = productService->BookingArrayList;
    if (notes && std::size_t(indexPath.row) < notes->size()) {
        // The callback holds the table weakly, since it may outlive the screen.
        cell->setDataSourceForBooking(
            (*notes)[std::size_t(indexPath.row)],
            [weakTable = std::weak_ptr(tableView)] {
                if (auto shown = weakTable.lock()) shown->reloadData();
            },
            indexPath);
    }
    return cell;
}

std::optional<double> RVBookingVC::heightForRowAtIndexPath(kit::TableView& table, const kit::IndexPath& indexPath) {
    const auto& heights = productService->bookHightList;
    if (heights && !heights->empty()) {
        hideLoading(*this);
        table.setHidden(false);
        // Heights are texts keyed by row number: "120" under "0" makes row 0 170 points high, and
        // a row without an entry gets 50.
        const auto found = heights->find(sys::format("%ld", long(indexPath.row)));
        return found == heights->end() ? 50 : double(sys::floatValue(found->second)) + 50;
    }
    table.setHidden(true);
    const auto& notes = productService->BookingArrayList;
    // The list is reset when the screen disappears, so the row is checked before it is used as an
    // index.
    if (!notes || std::size_t(indexPath.row) >= notes->size()) return 0;
    return BookingCell::rowOfHightForBooking((*notes)[std::size_t(indexPath.row)]);
}

}  // namespace ravo
