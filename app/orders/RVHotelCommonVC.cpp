/*
 * Shows the user's saved travellers in one table, in one of two modes fixed by the depth of the
 * navigation stack when the view loads. Managing shows the list that pageIndex names, and the tabs
 * change it. Choosing shows the list that isGuoNei names, toggles isSelected on its records and
 * posts the marked ones on the way out. Both lists are held on the service, so records and marks
 * can outlast the screen. Replies to loadData go through listArrived, which sorts travellers into
 * the lists and reloads the table. Row 0 adds a traveller, so the record at index i has row i + 1.
 */
#include "orders/RVHotelCommonVC.h"

#include <algorithm>

#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "foundation/ColorHelpers.h"
#include "foundation/EventHooks.h"
#include "gfx/Image.h"
#include "kit/Animation.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "kit/Toast.h"
#include "orders/OrderAlerts.h"
#include "orders/RVAddNewHotelVC.h"
#include "orders/RVHotelCommonCell.h"
#include "parts/NoNetworkAlert.h"
#include "parts/RVBottomCellView.h"
#include "parts/ViewControllerHUD.h"
#include "sys/Device.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVHotelCommonVC";
constexpr const char* kAddIdentifier = "AddToursCell";
// Also the height the table gains when choosing hides the strip. The tabs take 47 of it and the
// underline the last 3.
constexpr double kStripHeight = 50;
constexpr double kAddRowHeight = 44;
// Counted per list, not over both together. The tip in addTraveller has 12 written in its text, so
// the two must change together.
constexpr std::size_t kMaxTravellers = 12;
// The lines stand this much further left when the select mark is hidden.
constexpr double kMarkWidth = 22;

// The interface file: the tab strip (domestic, outbound) with the underline of the chosen tab.
kit::Nib::Objects buildScreen(const std::shared_ptr<kit::Object>& owner) {
    const kit::Rect frame = kit::Screen::applicationFrame();
    auto root = std::make_shared<kit::View>(kit::Rect(0, 0, frame.width(), frame.height() - 44));
    auto strip = std::make_shared<kit::View>(kit::Rect(0, 0, 320, kStripHeight));
    strip->setBackgroundColor(gfx::Color::whiteColor());
    root->addSubview(strip);
    // The screen's outlets are weak; the view tree under root is what keeps these views alive. An
    // owner of another class still gets the views, but no outlets, and taps on the tabs do
    // nothing.
    auto screen = std::dynamic_pointer_cast<RVHotelCommonVC>(owner);
    auto tab = [&](const char* title, double x, void (RVHotelCommonVC::*action)()) {
        auto button =
            std::make_shared<kit::Button>(kit::Rect(x, 0, 160, kStripHeight - 3), kit::ButtonType::Custom);
        button->setTitle(title, kit::ControlState::Normal);
        button->titleLabel()->setFont(gfx::Font::systemFont(16));
        // The button ends up in the screen's own view tree, so a strong pointer here would form a
        // cycle and keep the screen alive.
        button->addTarget(kit::ControlEvent::TouchUpInside, [weak = std::weak_ptr(screen), action] {
            if (auto self = weak.lock()) ((*self).*action)();
        });
        strip->addSubview(button);
        return button;
    };
    auto domestic = tab("国内旅客", 0, &RVHotelCommonVC::ClickInContunyTravelButton);
    auto outbound = tab("出境旅客", 160, &RVHotelCommonVC::ClickOutContunyTravelButton);
    auto underline = std::make_shared<kit::View>(kit::Rect(0, kStripHeight - 3, 160, 3));
    strip->addSubview(underline);
    if (screen) {
        screen->headerView = strip;
        screen->leftButton = domestic;
        screen->rightButton = outbound;
        screen->bottomView = underline;
    }
    return kit::Nib::Objects{root};
}

// Changes only the horizontal part, so y and height stay as buildScreen set them. A null view, as
// an expired outlet gives, is skipped.
void setFrameX(const std::shared_ptr<kit::View>& view, double x, double width) {
    if (!view) return;
    kit::Rect frame = view->frame();
    frame.origin.x = x;
    frame.size.width = width;
    view->setFrame(frame);
}

}  // namespace

// The list accessors dereference both optionals without a test, so each must hold a value from
// here on. The body writes this->service because the parameter of the same name has been moved
// from.
RVHotelCommonVC::RVHotelCommonVC(std::shared_ptr<RVMyHomeService> service)
    : OrderScreen(std::string(kNibName)), service(std::move(service)) {
    if (!this->service->OutContunyList) this->service->OutContunyList.emplace();
    if (!this->service->InContunyList) this->service->InContunyList.emplace();
}

// Must run before a screen of this class loads its view, since buildScreen is registered under the
// name the constructor gives to OrderScreen.
void RVHotelCommonVC::registerNib() {
    kit::Nib::registerNib(kNibName, buildScreen);
}

// While choosing, viewDidLoad derives pageIndex from isGuoNei, so this and chosenList then name
// the same list, and adding, editing and deleting need no case of their own for that mode.
RVTouristRecords& RVHotelCommonVC::pageList() {
    return pageIndex == 0 ? *service->InContunyList : *service->OutContunyList;
}

RVTouristRecords& RVHotelCommonVC::chosenList() {
    return isGuoNei ? *service->InContunyList : *service->OutContunyList;
}

// The row count and the cells must both read from here. Taken from different lists, the table
// could ask for a row that has no record.
RVTouristRecords& RVHotelCommonVC::shownList() {
    return isSelectMode() ? chosenList() : pageList();
}

// Row 0 is the add row, so with three records row 1 gives list[0] and row 3 gives list[2]. Rows 0
// and 4 give null, which callers have to test.
std::shared_ptr<RVTouristList5_3> RVHotelCommonVC::recordAt(RVTouristRecords& list, int row) {
    if (row < 1 || static_cast<std::size_t>(row) > list.size()) return nullptr;
    return list[static_cast<std::size_t>(row - 1)];
}

// Set isGuoNei before this runs, because pageIndex and the list to load are settled from it here,
// once. The count must also be taken before the first isSelectMode call below: it starts at 0,
// which reads as managing.
void RVHotelCommonVC::viewDidLoad() {
    OrderScreen::viewDidLoad();
    const kit::Rect screen = kit::Screen::bounds();
    const double width = screen.width();
    auto left = leftButton.lock();
    auto right = rightButton.lock();
    // buildScreen lays the strip out for a width of 320. On a screen 375 wide, each tab and the
    // underline become 187.5 wide and the right tab starts at 187.5.
    setFrameX(left, 0, width / 2);
    setFrameX(right, left ? left->frame().width() : width / 2, width / 2);
    if (right) right->titleLabel()->setTextAlignment(gfx::TextAlignment::Center);
    setFrameX(headerView.lock(), 0, width);
    setFrameX(bottomView.lock(), 0, width / 2);

    setTitle("常用旅客");
    sendViewNameWithName(GAStr);
    const gfx::Color blue = ColorRGBWithString("#3ba5cc");
    if (left) left->setTitleColor(blue, kit::ControlState::Normal);
    if (right) right->setTitleColor(gfx::Color::black(), kit::ControlState::Normal);
    if (auto underline = bottomView.lock()) underline->setBackgroundColor(blue);

    auto navigation = navigationController();
    count = navigation ? static_cast<long>(navigation->viewControllers().size()) : 0;
    double offset = 0;
    if (isSelectMode()) {
        if (auto strip = headerView.lock()) strip->setHidden(true);
        // On a screen 568 high with 20 for the status bar, the table starts at 50 and is 454 high
        // when managing; when choosing it starts at 0 and is 504 high.
        offset = kStripHeight;
    }
    const double statusBar = sys::Device::majorVersion() >= 7 ? 20 : 0;
    tableView = std::make_shared<kit::TableView>(
        kit::Rect(0, kStripHeight - offset, width, screen.height() - kStripHeight + offset - 44 - statusBar),
        kit::TableViewStyle::Plain);
    tableView->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    tableView->setBackgroundColor(gfx::Color::clear());
    tableView->setTableHeaderView(
        std::make_shared<RVBottomCellView>(kit::Rect(0, 0, view()->bounds().width(), 1)));
    tableView->setDataSource(std::weak_ptr<kit::TableViewDataSource>(kit::sharedOf(this)));
    tableView->setDelegate(std::weak_ptr<kit::TableViewDelegate>(kit::sharedOf(this)));
    view()->addSubview(tableView);
    view()->setBackgroundColor(ColorRGBWithString("#f5f5f5"));

    if (!isSelectMode()) {
        // Emptied before the call because loadData returns early when offline, ahead of its own
        // emptying, and records of an earlier visit would stay in the table.
        service->InContunyList->clear();
        service->OutContunyList->clear();
        loadData();
    } else {
        // Records already on the service keep their marks, so a return visit shows the earlier
        // choice. Only an empty list is fetched.
        if (chosenList().empty()) loadData();
        pageIndex = isGuoNei ? 0 : 1;
        setRightButtonWithTitle("确定", nullptr, nullptr, nullptr, nullptr, [weak = kit::weakOf(this)] {
            if (auto self = weak.lock()) self->ChoiceTours();
        });
    }
    // The weak capture lets the screen go away while the observer is registered. A post reloads in
    // either mode: managing refills both lists, choosing merges into them.
    reloadObserver_ = sys::NotificationCenter::defaultCenter().addObserver(
        this, "ReloadToursList", [weak = kit::weakOf(this)](const sys::Notification&) {
            if (auto self = weak.lock()) self->loadData();
        });
}

void RVHotelCommonVC::viewWillAppear(bool animated) {
    OrderScreen::viewWillAppear(animated);
    // The record last edited must not linger here after the form closes, because addTraveller
    // opens the form without touching this field. editTraveller sets it again before its push.
    service->tours = nullptr;
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
}

void RVHotelCommonVC::loadData() {
    // Tested first, so that an offline call neither puts up the loading sign nor empties the
    // lists.
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        return;
    }
    showLoadingWithMessage(*this);
    // When managing, listArrived appends the whole reply, so the old records must go first or a
    // reload would show them twice. Choosing merges by Id and has to keep its marks.
    if (!isSelectMode()) {
        service->InContunyList.emplace();
        service->OutContunyList.emplace();
    }
    // Both callbacks hold the screen strongly, so it lives until the reply comes even if it was
    // popped meanwhile.
    auto self = kit::sharedOf(this);
    service->toTouristWithType(
        0, "", "", "", "", "", "", "", "", "", "", "",
        [self](const std::vector<RVTouristList5_3>& travellers) { self->listArrived(travellers); },
        [self](const std::optional<std::string>&, const std::optional<std::string>&) {
            hideLoading(*self);
            kit::Toast::show("加载失败", self->view());
            // The lists may have been emptied under rows still shown.
            if (self->tableView) self->tableView->reloadData();
        });
}

// Travellers are sorted by IsChina, so one reply can fill both lists whichever is on show. A
// missing IsChina counts as outbound.
void RVHotelCommonVC::listArrived(const std::vector<RVTouristList5_3>& travellers) {
    for (const RVTouristList5_3& traveller : travellers) {
        auto& list = traveller.IsChina == "1" ? *service->InContunyList : *service->OutContunyList;
        // The reply is copied into a shared record. The rows, the marks and the "AddTours" post
        // then all refer to this one object.
        auto record = std::make_shared<RVTouristList5_3>(traveller);
        if (!isSelectMode() || list.empty()) {
            list.push_back(record);
            continue;
        }
        // Choosing keeps the records (and marks) it has; a new traveller goes to the head.
        const bool known = std::any_of(list.begin(), list.end(), [&](const auto& held) {
            return held->Id.value_or("") == traveller.Id.value_or("");
        });
        // Each newcomer goes in front of the one before: with A held, a reply of A, B, C leaves C,
        // B, A.
        if (!known) list.insert(list.begin(), record);
    }
    hideLoading(*this);
    if (tableView) tableView->reloadData();
}

int RVHotelCommonVC::numberOfRowsInSection(kit::TableView&, int) {
    // The extra one is the add row, which an empty list shows too.
    return static_cast<int>(shownList().size()) + 1;
}

std::optional<double> RVHotelCommonVC::heightForRowAtIndexPath(kit::TableView&,
                                                               const kit::IndexPath& indexPath) {
    return indexPath.row == 0 ? kAddRowHeight : RVHotelCommonCell::kRowHeight;
}

std::shared_ptr<kit::TableViewCell> RVHotelCommonVC::addRow(kit::TableView& table) {
    // A reused cell goes back as it is, because nothing in this row depends on the travellers.
    auto cell = table.dequeueReusableCellWithIdentifier(kAddIdentifier);
    if (cell) return cell;
    cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, kAddIdentifier);
    cell->textLabel()->setText("添加常用旅客");
    cell->textLabel()->setTextAlignment(gfx::TextAlignment::Center);
    cell->textLabel()->setTextColor(ColorRGBWithString("#3ba5cc"));
    cell->textLabel()->setFont(gfx::Font::systemFont(16));
    const double width = table.bounds().width();
    // Sits to the left of the centred title: in a table 320 wide it runs from 95 to 108.
    auto icon = std::make_shared<kit::ImageView>(kit::Rect(width / 2 - 65, 15, 13, 13));
    icon->setImage(gfx::Image::named("icon_addTours.png"));
    cell->contentView()->addSubview(icon);
    cell->contentView()->addSubview(std::make_shared<RVBottomCellView>(
        kit::Rect(0, kAddRowHeight - 1, kit::Screen::bounds().width(), 1)));
    return cell;
}

std::shared_ptr<kit::TableViewCell> RVHotelCommonVC::cellForRowAtIndexPath(kit::TableView& table,
                                                                           const kit::IndexPath& indexPath) {
    if (indexPath.row == 0) return addRow(table);
    auto cell = std::dynamic_pointer_cast<RVHotelCommonCell>(
        table.dequeueReusableCellWithIdentifier(RVHotelCommonCell::kReuseIdentifier));
    if (!cell) cell = RVHotelCommonCell::create();
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const auto record = recordAt(shownList(), indexPath.row);
    if (!record) return cell;
    if (auto name = cell->tourNameLabel.lock()) name->setText(record->UserName.value_or(""));
    if (auto phone = cell->tourHuZhaoLabel.lock()) phone->setText("手机号:" + record->UserPhone.value_or(""));
    if (auto paper = cell->tourShenFenZhengLabel.lock())
        paper->setText(RVMyHomeService::getPaperType(*record) + ":" + record->UserPaperID.value_or(""));
    // Set on every pass, since a reused cell still carries the mark of the record it showed
    // before.
    if (auto mark = cell->selectStateButton.lock()) {
        mark->setImage(gfx::Image::named(record->isSelected ? "btn_selected.png" : "btn_NoSelected.png"),
                       kit::ControlState::Normal);
        mark->setHidden(!isSelectMode());
    }
    cell->placeLines(isSelectMode() ? 0 : kMarkWidth);
    if (auto edit = cell->updateTours1.lock()) edit->setTag(indexPath.row + 1);
    // Replaced on every pass, because the row is captured by value and the cell may come back for
    // another row. The weak pointer avoids a cycle from screen to table to cell and back.
    cell->UpdateTours = [weak = kit::weakOf(this), row = indexPath.row](long) {
        if (auto self = weak.lock()) self->editTraveller(row);
    };
    return cell;
}

bool RVHotelCommonVC::canEditRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
    return indexPath.row > 0;
}

void RVHotelCommonVC::commitEditingStyle(kit::TableView&, kit::TableViewCellEditingStyle style,
                                         const kit::IndexPath& indexPath) {
    if (style == kit::TableViewCellEditingStyle::Delete && indexPath.row > 0) deleteTours(indexPath);
}

// When managing, a tap on a traveller does nothing further; editing starts from the cell's
// UpdateTours callback instead.
void RVHotelCommonVC::didSelectRowAtIndexPath(kit::TableView& table, const kit::IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row == 0) {
        addTraveller();
    } else if (isSelectMode()) {
        chooseTraveller(indexPath.row);
    }
}

// Here the record only tells an update from an addition. The record itself travels in
// service->tours, which editTraveller sets before calling this.
void RVHotelCommonVC::openForm(bool domestic, const std::shared_ptr<RVTouristList5_3>& record) {
    auto form = std::make_shared<RVAddNewHotelVC>(service);
    form->IsGuoNei = domestic;
    form->IsUpdate = record != nullptr;
    if (auto navigation = navigationController()) navigation->pushViewController(form, true);
}

void RVHotelCommonVC::addTraveller() {
    sendEventWithName("添加常用旅客", std::nullopt);
    // Looks at the current tab's list alone: with 11 records the form opens, with 12 the tip
    // appears.
    if (pageList().size() >= kMaxTravellers) {
        showTip("最多只能添加12位旅客");
        return;
    }
    openForm(pageIndex == 0, nullptr);
}

void RVHotelCommonVC::editTraveller(int row) {
    sendEventWithName("修改旅客信息", std::nullopt);
    auto record = recordAt(pageList(), row);
    if (!record) return;
    service->tours = record;
    openForm(pageIndex == 0, record);
}

void RVHotelCommonVC::chooseTraveller(int row) {
    auto record = recordAt(chosenList(), row);
    if (!record) return;
    if (!checkInputNull(*record)) {
        showTip("用户信息不完整，请补充");
        return;
    }
    // Unmarking skips the limit, so when all places are taken the user can free one and mark
    // somebody else.
    if (record->isSelected) {
        record->isSelected = false;
    } else if (checkChooiceNums()) {
        showTip("选择的人数不能大于出行的人数");
        return;
    } else {
        record->isSelected = true;
    }
    tableView->reloadData();
}

// With toursOfNum at 2, one mark gives false and two give true, so a third is refused. At 0 even
// the first is refused.
bool RVHotelCommonVC::checkChooiceNums() const {
    const auto& list = isGuoNei ? *service->InContunyList : *service->OutContunyList;
    const auto marked = static_cast<std::uint64_t>(
        std::count_if(list.begin(), list.end(), [](const auto& record) { return record->isSelected; }));
    return marked >= service->toursOfNum;
}

// True means complete, despite the name. A domestic choice ignores IsChina; an outbound one fails
// when IsChina is present but empty.
bool RVHotelCommonVC::checkInputNull(const RVTouristList5_3& tours) const {
    // Only a present, empty text counts as missing.
    auto empty = [](const std::optional<std::string>& text) { return text && text->empty(); };
    if (empty(tours.UserPhone) || empty(tours.UserPaperID) || empty(tours.UserName)) return false;
    return isGuoNei || !empty(tours.IsChina);
}

// The marked records go out in list order, as the same objects the service's lists hold. With
// nothing marked, an empty list is still posted.
void RVHotelCommonVC::ChoiceTours() {
    RVTouristRecords marked;
    for (const auto& record : chosenList()) {
        if (record->isSelected) marked.push_back(record);
    }
    sys::NotificationCenter::defaultCenter().post("AddTours", RVTourListDictionary{{"TourList", marked}});
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void RVHotelCommonVC::deleteTours(const kit::IndexPath& indexPath) {
    sendEventWithName("删除旅客信息", std::nullopt);
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        return;
    }
    auto& list = pageIndex != 1 ? *service->InContunyList : *service->OutContunyList;
    auto record = recordAt(list, indexPath.row);
    // Has to leave before the loading sign goes up, since only the callbacks of the request take
    // it down again.
    if (!record) return;
    showLoadingWithMessage(*this);
    auto self = kit::sharedOf(this);
    service->toTouristWithType(
        3, "", "", "", "", "", "", "", "", "", "", record->Id.value_or(""),
        [self, record](const std::vector<RVTouristList5_3>&) {
            hideLoading(*self);
            kit::Toast::show("删除成功", self->view(), kit::Toast::kShortDuration);
            auto& shown = self->pageList();
            // Searched by pointer in the list now on show, because the row may have shifted while
            // the request ran. A record found at index 2 is at row 3.
            const auto found = std::find(shown.begin(), shown.end(), record);
            if (found != shown.end()) {
                const int row = static_cast<int>(found - shown.begin()) + 1;
                // The record leaves the list before the row leaves the table, because a table
                // view, as in UIKit, expects the new row count to match the deletion.
                shown.erase(found);
                self->tableView->deleteRowsAtIndexPaths({kit::IndexPath{0, row}},
                                                        kit::TableViewRowAnimation::Top);
            }
            self->tableView->setEditing(false, true);
            self->tableView->reloadData();
        },
        [self](const std::optional<std::string>&, const std::optional<std::string>&) {
            // The list changes only on success, so a failed request just has the swipe closed and
            // the row stays.
            hideLoading(*self);
            self->tableView->setEditing(false, true);
            kit::Toast::show("删除失败", self->view());
        });
}

void RVHotelCommonVC::ClickInContunyTravelButton() {
    selectTab(0);
}

void RVHotelCommonVC::ClickOutContunyTravelButton() {
    selectTab(1);
}

// Needs no request, because loadData fills both lists at once; reloading the table is enough to
// show the other one.
void RVHotelCommonVC::selectTab(std::uint64_t index) {
    pageIndex = index;
    const gfx::Color blue = ColorRGBWithString("#3ba5cc");
    if (auto left = leftButton.lock())
        left->setTitleColor(index == 0 ? blue : gfx::Color::black(), kit::ControlState::Normal);
    if (auto right = rightButton.lock())
        right->setTitleColor(index == 1 ? blue : gfx::Color::black(), kit::ControlState::Normal);
    if (auto underline = bottomView.lock()) {
        kit::Animation::animate(0.5, [underline, index] {
            kit::Rect frame = underline->frame();
            // An underline 160 wide moves to x 160 for tab 1. This relies on viewDidLoad having
            // made it half the strip's width.
            frame.origin.x = static_cast<double>(index) * frame.width();
            underline->setFrame(frame);
        });
    }
    if (tableView) tableView->reloadData();
}

}  // namespace ravo
