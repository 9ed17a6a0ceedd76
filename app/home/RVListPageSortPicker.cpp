/*
 * Builds a sheet around one table of sort orders and carries a pick back into the shared query.
 * registerNib supplies the factory under the name initWithService loads, so it has to run first.
 * initWithService then attaches the table and creates the container, which showWithOnClick,
 * hideWithMessage and discard use without a check. The service's query holds the current order: a
 * row tap writes it, and the cells read it back to place the tick.
 */
#include "home/RVListPageSortPicker.h"

#include "api/RVHomeService.h"
#include "home/ListSheetCell.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/TableView.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVListPageSortPicker";
constexpr const char* kCellIdentifier = "sortCell";
constexpr double kShownHeight = 245;
constexpr double kRowHeight = 50;

}  // namespace

void RVListPageSortPicker::registerNib() {
    kit::Nib::registerNib(kNibName, [](const std::shared_ptr<kit::Object>&) {
        const double width = kit::Screen::bounds().width();
        auto sheet = std::make_shared<RVListPageSortPicker>(kit::Rect(0, 0, width, kShownHeight));
        sheet->setBackgroundColor(gfx::Color::whiteColor());
        auto table = std::make_shared<kit::TableView>(kit::Rect(0, 0, width, kShownHeight));
        table->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth |
                                   kit::AutoresizingMask::FlexibleHeight);
        sheet->addSubview(table);
        sheet->myTableView = table;
        return kit::Nib::Objects{sheet};
    });
}

std::shared_ptr<RVListPageSortPicker> RVListPageSortPicker::initWithService(
    const std::shared_ptr<RVHomeService>& service) {
    auto sheet = kit::Nib::loadFirst<RVListPageSortPicker>(kNibName);
    if (!sheet) return nullptr;
    if (auto table = sheet->myTableView.lock()) ListSheetCell::prepareTable(*table, sheet, sheet);
    // The sheet owns the container that is given this closure, so a strong pointer in it could
    // keep the sheet alive for good.
    sheet->subView_ = std::make_unique<ListSheetContainer>([weak = std::weak_ptr(sheet)] {
        if (auto self = weak.lock()) self->tap();
    });
    sheet->service = service;
    return sheet;
}

// The codes do not follow the row order: row 2 gives 5 and row 3 gives 3. Both the tick and the
// stored order go through here, so a new row needs its code and a raised limit.
int RVListPageSortPicker::formatWithNum(long row) {
    static const int kCodes[] = {1, 2, 5, 3, 6};
    return row >= 0 && row < 5 ? kCodes[row] : 0;
}

void RVListPageSortPicker::showWithOnClick(OnClick onClick) {
    onclik = std::move(onClick);
    subView_->show(kit::sharedOf(this), 308, kShownHeight);
    showState = true;
    if (auto table = myTableView.lock()) table->reloadData();
}

// The state is cleared before the callback runs, so a callback that reads showState finds the
// sheet closed.
void RVListPageSortPicker::hideWithMessage(std::optional<long> message) {
    showState = false;
    subView_->hide(*this);
    if (onclik) onclik(message);
}

void RVListPageSortPicker::tap() {
    hideWithMessage(std::nullopt);
}

void RVListPageSortPicker::discard() {
    subView_->discard();
}

int RVListPageSortPicker::numberOfRowsInSection(kit::TableView&, int) {
    return static_cast<int>(arrWithData.size());
}

std::optional<double> RVListPageSortPicker::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<kit::TableViewCell> RVListPageSortPicker::cellForRowAtIndexPath(
    kit::TableView& tableView, const kit::IndexPath& indexPath) {
    auto cell = ListSheetCell::dequeue(tableView, kCellIdentifier,
                                       {kit::Screen::applicationFrame().width() - 30, 15}, false);
    cell->textLabel()->setText(arrWithData[static_cast<std::size_t>(indexPath.row)]);
    // With orderBy 5 only row 2 shows its tick; with 0 none does, since no listed row has that
    // code.
    cell->tick->setHidden(service->listPageModel.orderBy !=
                          static_cast<std::uint64_t>(formatWithNum(indexPath.row)));
    return cell;
}

void RVListPageSortPicker::didSelectRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
    // Written before the sheet closes, so the callback can already request with the new order.
    service->listPageModel.orderBy = static_cast<std::uint64_t>(formatWithNum(indexPath.row));
    hideWithMessage(indexPath.row);
}

}  // namespace ravo
