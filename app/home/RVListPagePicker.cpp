/*
 * Runs a two-column filter sheet in which the left table picks a category and the right one lists
 * its choices. `arrayLeft` and `arrRight` are parallel, and `selectIndex` is the index into both
 * that decides what the right table shows. A choice is written to the service's query at once, and
 * markers and ticks are worked out from that query on each reload, so the sheet keeps no second
 * copy of the selection. Closing passes a message to the callback, or null when the sheet was
 * closed without the confirm button.
 */
#include "home/RVListPagePicker.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "api/RVHomeService.h"
#include "foundation/ColorHelpers.h"
#include "foundation/Conversion.h"
#include "home/ListSheetCell.h"
#include "home/ListSheetColumns.h"
#include "home/RVListPageDatePickerCell.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "sys/RunLoop.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVListPagePicker";
constexpr const char* kCellIdentifier = "pickerCell";
constexpr const char* kReloadNotification = "listPagePickertLoadSuccess";
constexpr double kSheetHeight = 308;
constexpr double kButtonBarHeight = 44;
constexpr double kRowHeight = 44;
// Equals the height at which the date cell is laid out.
constexpr double kDateRowHeight = 265;
// Choices show their ticks and markers only a moment after the tap.
constexpr double kReloadDelay = 0.2;

// The index itself is stored in the query as `dayRangeID`, and likewise for prices: choosing
// "3-5天" stores 2. Entry 0 must stay "不限", because 0 is what the reset writes and what the markers
// treat as no filter.
const std::vector<std::string> kDays = {"不限", "1-2天", "3-5天", "6-8天", "8天以上"};
const std::vector<std::string> kPrices = {"不限",         "1-500元",       "501-1000元", "1001-5000元",
                                          "5000-10000元", "10001-50000元", "50001元以上"};

std::shared_ptr<ListSheetCell> sheetCell(kit::TableView& tableView) {
    return ListSheetCell::dequeue(tableView, kCellIdentifier,
                                  {kit::Screen::applicationFrame().width() - 151, 15}, true);
}

bool hasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

std::shared_ptr<kit::Button> barButton(const kit::Rect& frame, const char* title) {
    auto button = std::make_shared<kit::Button>(frame);
    button->setTitle(title, kit::ControlState::Normal);
    button->setTitleColor(ColorRGBWithString("#3ba5cc"), kit::ControlState::Normal);
    button->titleLabel()->setFont(gfx::Font::systemFont(15));
    return button;
}

}  // namespace

void RVListPagePicker::registerNib() {
    kit::Nib::registerNib(kNibName, [](const std::shared_ptr<kit::Object>&) {
        const double width = kit::Screen::bounds().width();
        auto sheet = std::make_shared<RVListPagePicker>(kit::Rect(0, 0, width, kSheetHeight));
        sheet->setBackgroundColor(gfx::Color::whiteColor());
        const auto columns = addListSheetColumns(*sheet, kButtonBarHeight);
        sheet->tableViewLeft = columns.left;
        sheet->tableViewRight = columns.right;
        auto reset = barButton(kit::Rect(0, 0, 80, kButtonBarHeight), "重置");
        auto confirm = barButton(kit::Rect(width - 80, 0, 80, kButtonBarHeight), "确定");
        // The sheet holds its buttons, so handlers with a strong pointer would keep the sheet
        // alive forever.
        const auto weak = std::weak_ptr(sheet);
        reset->addTarget(kit::ControlEvent::TouchUpInside, [weak] {
            if (auto self = weak.lock()) self->onclickReset();
        });
        confirm->addTarget(kit::ControlEvent::TouchUpInside, [weak] {
            if (auto self = weak.lock()) self->onclick();
        });
        sheet->addSubview(reset);
        sheet->addSubview(confirm);
        return kit::Nib::Objects{sheet};
    });
}

std::shared_ptr<RVListPagePicker> RVListPagePicker::initWithService(
    const std::shared_ptr<RVHomeService>& service) {
    auto sheet = kit::Nib::loadFirst<RVListPagePicker>(kNibName);
    // Null is passed on to the caller when the sheet cannot be loaded.
    if (!sheet) return nullptr;
    for (const auto& weakTable : {sheet->tableViewLeft, sheet->tableViewRight}) {
        if (auto table = weakTable.lock()) ListSheetCell::prepareTable(*table, sheet, sheet);
    }
    const auto weak = std::weak_ptr(sheet);
    // The container belongs to the sheet, so its handler too holds the sheet weakly.
    sheet->subView_ = std::make_unique<ListSheetContainer>([weak] {
        if (auto self = weak.lock()) self->tap();
    });
    // Lets destination groups that arrive after the sheet was opened show up without reopening it.
    // `discard` ends the observation.
    sheet->reloadObserver_ = sys::NotificationCenter::defaultCenter().addObserver(
        sheet.get(), kReloadNotification, [weak](const sys::Notification&) {
            if (auto self = weak.lock()) self->reload();
        });
    sheet->service = service;
    return sheet;
}

void RVListPagePicker::loadData() {
    // Both lists are built anew, so repeated calls do not append the groups twice. The branches on
    // `selectIndex` rely on this order: days at 0, prices at 1. The date category has an empty
    // entry on the right, which keeps the later groups aligned.
    arrayLeft = {"旅游天数", "价格区间", "出行日期"};
    arrRight = {kDays, kPrices, {}};
    // Without groups the three built-in categories remain usable.
    if (!service || !service->listPageModel.arrWithDestinationClass) return;
    for (const auto& group : *service->listPageModel.arrWithDestinationClass) {
        // A group is judged by its first entry: if that has no search keyword, the whole group is
        // left out.
        if (group.destinationDTO.empty() || group.destinationDTO.front().MobileSearchKeyWord.empty())
            continue;
        std::vector<std::string> keywords;
        for (const auto& entry : group.destinationDTO) keywords.push_back(entry.MobileSearchKeyWord);
        // A name that cannot be turned into text becomes an empty title; the row is still added so
        // that the two lists keep the same length.
        arrayLeft.push_back(toString(group.NavLinkName.get()).value_or(""));
        arrRight.push_back(std::move(keywords));
    }
}

void RVListPagePicker::reload() {
    loadData();
    tableViewReload();
}

void RVListPagePicker::tableViewReload() {
    if (auto left = tableViewLeft.lock()) left->reloadData();
    if (auto right = tableViewRight.lock()) right->reloadData();
}

void RVListPagePicker::showWithOnClick(OnClick onClick) {
    onclik = std::move(onClick);
    // Loaded before the sheet is shown, so that it takes in groups received since the last time.
    // `selectIndex` is not touched, so the earlier category stays open.
    loadData();
    subView_->show(kit::sharedOf(this), kSheetHeight, kSheetHeight);
    showState = true;
    tableViewReload();
}

void RVListPagePicker::hiden(const std::optional<std::string>& message) {
    subView_->hide(*this);
    showState = false;
    // Called last, when the sheet is already marked as closed, so the callback sees the final
    // state.
    if (onclik) onclik(message);
}

void RVListPagePicker::tap() {
    // Null marks a close without confirmation. It does not roll back choices, which are already in
    // the query.
    hiden(std::nullopt);
}

void RVListPagePicker::onclick() {
    // Tells the callback that the choice was confirmed, by a message that is present where `tap`
    // passes none.
    hiden("dd");
}

void RVListPagePicker::onclickReset() {
    if (!service) return;
    // Only the four fields this sheet edits are cleared; the travel class and destinations stay.
    // The sheet remains open and the callback is not called.
    auto& query = service->listPageModel;
    query.dayRangeID = 0;
    query.priceRangeID = 0;
    query.goDateCondition.reset();
    query.searchKeyword.reset();
    tableViewReload();
}

void RVListPagePicker::discard() {
    reloadObserver_.remove();
    subView_->discard();
}

bool RVListPagePicker::markerShown(std::size_t row) const {
    // Reads the service unchecked, so the sheet needs one before its rows are drawn.
    const auto& query = service->listPageModel;
    switch (row) {
        case 0:
            return query.dayRangeID != 0;
        case 1:
            return query.priceRangeID != 0;
        case kDateRow:
            // "不限" has to be tested as well as absence, because the date cell stores that text
            // when no date is chosen.
            return query.goDateCondition && *query.goDateCondition != "不限";
        case kFirstGroupRow:
            return hasText(query.searchKeyword);
        default: {
            // Later groups: marked when the keyword is one of theirs.
            if (!hasText(query.searchKeyword) || row >= arrRight.size()) return false;
            const auto& keywords = arrRight[row];
            return std::find(keywords.begin(), keywords.end(), *query.searchKeyword) != keywords.end();
        }
    }
}

bool RVListPagePicker::tickShown(std::size_t row) const {
    const auto& query = service->listPageModel;
    if (selectIndex == 0) return row == query.dayRangeID;
    if (selectIndex == 1) return row == query.priceRangeID;
    // Keywords are compared by text, not by index, so the tick survives a reload that changes the
    // order of the entries.
    return query.searchKeyword && arrRight[selectIndex][row] == *query.searchKeyword;
}

int RVListPagePicker::numberOfRowsInSection(kit::TableView& tableView, int) {
    if (isLeft(tableView)) return static_cast<int>(arrayLeft.size());
    if (selectIndex == kDateRow) return 1;
    // New groups may be fewer than before, leaving `selectIndex` past the end; the right table is
    // then empty.
    return selectIndex < arrRight.size() ? static_cast<int>(arrRight[selectIndex].size()) : 0;
}

std::optional<double> RVListPagePicker::heightForRowAtIndexPath(kit::TableView& tableView,
                                                                const kit::IndexPath&) {
    return !isLeft(tableView) && selectIndex == kDateRow ? kDateRowHeight : kRowHeight;
}

std::shared_ptr<kit::TableViewCell> RVListPagePicker::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                            const kit::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (isLeft(tableView)) return leftCell(tableView, row);
    if (selectIndex == kDateRow) return dateCell(tableView);
    return rightCell(tableView, row);
}

std::shared_ptr<kit::TableViewCell> RVListPagePicker::leftCell(kit::TableView& tableView, std::size_t row) {
    auto cell = sheetCell(tableView);
    // Cells are reused, so highlight, tick and marker are set on every pass, here and in
    // `rightCell`, including those that stay hidden.
    cell->selectedBackgroundView()->setHidden(true);
    cell->tick->setHidden(true);
    cell->textLabel()->setText(arrayLeft[row]);
    // The open category is white and the others are grey.
    cell->setRowColor(row == selectIndex ? gfx::Color::whiteColor() : ColorRGBWithString("#eeeeee"));
    cell->marker->setHidden(!markerShown(row));
    return cell;
}

std::shared_ptr<kit::TableViewCell> RVListPagePicker::rightCell(kit::TableView& tableView, std::size_t row) {
    auto cell = sheetCell(tableView);
    cell->selectedBackgroundView()->setHidden(false);
    cell->marker->setHidden(true);
    cell->textLabel()->setText(arrRight[selectIndex][row]);
    cell->tick->setHidden(!tickShown(row));
    return cell;
}

std::shared_ptr<kit::TableViewCell> RVListPagePicker::dateCell(kit::TableView& tableView) {
    auto cell = std::dynamic_pointer_cast<RVListPageDatePickerCell>(
        tableView.dequeueReusableCellWithIdentifier(RVListPageDatePickerCell::kReuseIdentifier));
    // A reused cell already has its service and style; only a new one is set up.
    if (!cell) {
        cell = RVListPageDatePickerCell::create();
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        cell->service = service;
        if (auto label = cell->lblTitle.lock())
            label->setText(service->listPageModel.goDateCondition.value_or(""));
    }
    // Set on reused cells too, replacing the earlier callback. The weak pointer keeps a cell from
    // holding the sheet that contains it.
    cell->ShowWithSelect([weak = kit::weakOf(this)](const std::string& date) {
        if (auto self = weak.lock()) self->service->listPageModel.goDateCondition = date;
    });
    return cell;
}

void RVListPagePicker::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (isLeft(tableView)) {
        // A tap on the left only switches the category; the query changes on the right alone.
        selectIndex = row;
    } else if (selectIndex == 0) {
        service->listPageModel.dayRangeID = row;
    } else if (selectIndex == 1) {
        service->listPageModel.priceRangeID = row;
    } else if (selectIndex >= kFirstGroupRow && selectIndex < arrRight.size()) {
        // All groups share this one field, so a choice in one group replaces the choice made in
        // another. Day and price ranges are kept beside it.
        service->listPageModel.searchKeyword = arrRight[selectIndex][row];
    }
    // The sheet may be gone before the 0.2 seconds are over, so the delayed reload holds it weakly
    // and then does nothing.
    sys::RunLoop::main().postAfter(kReloadDelay, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->tableViewReload();
    });
}

}  // namespace ravo
