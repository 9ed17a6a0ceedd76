/*
 * Runs a two-list sheet whose selection is restored from, and written to, the query held by the
 * service. initWithService wires tables, observer and container, then shows the stored groups and
 * requests the class's groups. Both ways refill arrayWithData and let getHistorySelect set the two
 * indexes before the tables reload. A tap on the left changes selectIndex, which decides what the
 * right list shows; a tap on the right writes the query and closes the sheet through the callback.
 */
#include "home/RVDestinationPicker.h"

#include "api/RVHomeService.h"
#include "foundation/ColorHelpers.h"
#include "home/ListSheetCell.h"
#include "home/ListSheetColumns.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/TableView.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVDestinationPicker";
constexpr const char* kCellIdentifier = "identifer";
constexpr const char* kReloadNotification = "listPageCityListLoadSuccess";
constexpr double kSheetHeight = 308;

// Texts match only when both are there, as a comparison sent to nothing never holds.
bool sameText(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    return a && b && *a == *b;
}

// The row has to exist in the table; callers check for empty lists first.
void scrollToTop(const std::weak_ptr<kit::TableView>& weakTable, std::size_t row) {
    if (auto table = weakTable.lock()) {
        table->scrollToRowAtIndexPath(kit::IndexPath::forRow(static_cast<int>(row), 0),
                                      kit::TableViewScrollPosition::Top, true);
    }
}

}  // namespace

// Has to run before initWithService, which loads the sheet by the same name.
void RVDestinationPicker::registerNib() {
    kit::Nib::registerNib(kNibName, [](const std::shared_ptr<kit::Object>&) {
        const double width = kit::Screen::bounds().width();
        auto sheet = std::make_shared<RVDestinationPicker>(kit::Rect(0, 0, width, kSheetHeight));
        sheet->setBackgroundColor(gfx::Color::whiteColor());
        const auto columns = addListSheetColumns(*sheet, 0);
        sheet->tableViewLeft = columns.left;
        sheet->tableViewRight = columns.right;
        return kit::Nib::Objects{sheet};
    });
}

std::shared_ptr<RVDestinationPicker> RVDestinationPicker::initWithService(
    const std::shared_ptr<RVHomeService>& service) {
    auto sheet = kit::Nib::loadFirst<RVDestinationPicker>(kNibName);
    if (!sheet) return nullptr;
    for (const auto& weakTable : {sheet->tableViewLeft, sheet->tableViewRight}) {
        if (auto table = weakTable.lock()) ListSheetCell::prepareTable(*table, sheet, sheet);
    }
    // The container belongs to the sheet and keeps its tap callback, so a strong pointer captured
    // there would keep the sheet alive through itself.
    const auto weak = std::weak_ptr(sheet);
    sheet->reloadObserver_ = sys::NotificationCenter::defaultCenter().addObserver(
        sheet.get(), kReloadNotification, [weak](const sys::Notification&) {
            if (auto self = weak.lock()) self->reload();
        });
    sheet->subView_ = std::make_unique<ListSheetContainer>([weak] {
        if (auto self = weak.lock()) self->tap();
    });
    sheet->service = service;
    // Shows the stored groups at once, so the sheet need not wait for the answer to the request.
    sheet->reload();
    sheet->request();
    return sheet;
}

// Points into arrayWithData, so the result is good only until that list is replaced; null when the
// index is out of range, as with an empty list.
const RVPreDestination* RVDestinationPicker::selectedGroup() const {
    return selectIndex < arrayWithData.size() ? &arrayWithData[selectIndex] : nullptr;
}

void RVDestinationPicker::reloadTables() {
    if (auto left = tableViewLeft.lock()) left->reloadData();
    if (auto right = tableViewRight.lock()) right->reloadData();
}

void RVDestinationPicker::reload() {
    selectIndex = 0;
    // A copy, so a later change to the service's list shows only after another reload.
    arrayWithData =
        service && service->listPageCityList ? *service->listPageCityList : std::vector<RVPreDestination>();
    // Comes before the tables reload, because the row colours, the tick and the right list's
    // content depend on the indexes it sets.
    getHistorySelect();
    reloadTables();
    if (arrayWithData.empty()) return;
    scrollToTop(tableViewLeft, selectIndex);
    if (const auto* group = selectedGroup(); group && !group->DestinationDTO.empty()) {
        scrollToTop(tableViewRight, rightSelectIndex);
    }
}

void RVDestinationPicker::request() {
    if (!service) return;
    // The conversion drops any fraction: 320.5 is sent as "320".
    const auto width = static_cast<unsigned long>(frame().width());
    service->DestinationWithWidth(
        std::to_string(width), "0", service->listPageModel.travelClassID.value_or(""), "1900-01-01 00:00",
        [weak = kit::weakOf(this)](const std::vector<RVPreDestination>& groups) {
            auto self = weak.lock();
            if (!self) return;
            self->arrayWithData = groups;
            self->getHistorySelect();
            self->reloadTables();
        },
        nullptr);
}

// Both indexes start at 0, so a query without a matching group falls back to the first group and
// entry. If only the group matches, it stays selected with entry index 0 and searchStr is left as
// it was.
void RVDestinationPicker::getHistorySelect() {
    selectIndex = 0;
    rightSelectIndex = 0;
    if (!service) return;
    auto& query = service->listPageModel;
    if (!query.preDestination || query.preDestination->empty()) return;
    for (std::size_t group = 0; group < arrayWithData.size(); ++group) {
        if (!sameText(arrayWithData[group].Name, query.preDestination)) continue;
        selectIndex = group;
        const auto& entries = arrayWithData[group].DestinationDTO;
        for (std::size_t entry = 0; entry < entries.size(); ++entry) {
            if (!sameText(entries[entry].NavLinkName, query.destination)) continue;
            rightSelectIndex = entry;
            query.searchStr = entries[entry].MobileSearchKeyWord;
            break;
        }
    }
}

void RVDestinationPicker::showWithOnClick(OnClick onClick) {
    onclik = std::move(onClick);
    // Uses the container that initWithService creates, so a sheet built by the constructor alone
    // cannot be shown.
    subView_->show(kit::sharedOf(this), kSheetHeight, kSheetHeight);
    showState = true;
    // Drops a group that was browsed but not picked and returns to the query's selection.
    reload();
}

void RVDestinationPicker::hideWithStr(const std::optional<std::string>& text) {
    subView_->hide(*this);
    // Cleared before the callback runs, so the callback already finds the sheet marked as closed.
    showState = false;
    if (onclik) onclik(text);
}

void RVDestinationPicker::tap() {
    hideWithStr(std::string());
}

void RVDestinationPicker::discard() {
    // Listening stops first, so the notification no longer reloads a sheet that is off the window.
    reloadObserver_.remove();
    subView_->discard();
}

int RVDestinationPicker::numberOfRowsInSection(kit::TableView& tableView, int) {
    if (isLeft(tableView)) return static_cast<int>(arrayWithData.size());
    const auto* group = selectedGroup();
    return group ? static_cast<int>(group->DestinationDTO.size()) : 0;
}

std::shared_ptr<kit::TableViewCell> RVDestinationPicker::cellForRowAtIndexPath(
    kit::TableView& tableView, const kit::IndexPath& indexPath) {
    // On a frame 320 points wide the tick sits at x = 156, inside the 210-point right column.
    auto cell = ListSheetCell::dequeue(tableView, kCellIdentifier,
                                       {kit::Screen::applicationFrame().width() - 164, 15}, false);
    // The row is used below without a range check, which relies on the tables being reloaded after
    // each replacement of arrayWithData.
    const auto row = static_cast<std::size_t>(indexPath.row);
    auto label = cell->textLabel();
    if (isLeft(tableView)) {
        label->setNumberOfLines(2);
        label->setText(arrayWithData[row].Name.value_or(""));
        cell->setRowColor(row == selectIndex ? gfx::Color::whiteColor() : ColorRGBWithString("#eeeeee"));
        cell->selectedBackgroundView()->setHidden(true);
        cell->tick->setHidden(true);
        return cell;
    }
    const RVPreDestination& group = arrayWithData[selectIndex];
    const RVDestination& entry = group.DestinationDTO[row];
    const auto& query = service->listPageModel;
    label->setText(entry.NavLinkName.value_or(""));
    cell->selectedBackgroundView()->setHidden(false);
    // The index alone is not enough, since browsing another group leaves rightSelectIndex
    // unchanged. With row 2 ticked in one group, row 2 of another stays unticked because the group
    // name differs from the query's.
    cell->tick->setHidden(!(row == rightSelectIndex && sameText(entry.NavLinkName, query.destination) &&
                            sameText(group.Name, query.preDestination)));
    return cell;
}

void RVDestinationPicker::didSelectRowAtIndexPath(kit::TableView& tableView,
                                                  const kit::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (isLeft(tableView)) {
        // Only browses: the query stays as it was and the sheet stays open.
        selectIndex = row;
        scrollToTop(tableViewLeft, row);
        reloadTables();
        return;
    }
    const auto* group = selectedGroup();
    if (!group || row >= group->DestinationDTO.size() || !service) return;
    // Entry and name are copied because the callback may lead to a reload, which replaces
    // arrayWithData and would invalidate references into it.
    const RVDestination entry = group->DestinationDTO[row];
    const std::optional<std::string> groupName = group->Name;
    auto& query = service->listPageModel;
    // Written before the sheet closes, so the callback finds the new choice in the query.
    query.destination = entry.NavLinkName;
    query.preDestination = groupName;
    hideWithStr(entry.MobileSearchKeyWord == "不限" ? groupName : entry.MobileSearchKeyWord);
    reloadTables();
}

}  // namespace ravo
