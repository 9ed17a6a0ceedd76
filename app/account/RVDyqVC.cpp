/*
 * Shows vouchers in three tabs, unused, used and expired, and unfolds a used voucher's record on a
 * tap. currentBtnIndex picks the tab and with it a voucher list and a parallel list of "yes" or
 * "no" open flags, while nCurrentPage counts the pages loaded. viewDidLoad prepares the tab strip,
 * the empty-state label and the table; requestToStart then asks for a page, and vouchersArrived
 * filters the reply into the current list. Each voucher is one table section, whose row count,
 * cells and heights follow from its record and flag and have to agree.
 */
#include "account/RVDyqVC.h"

#include <nlohmann/json.hpp>

#include "account/AccountNibViews.h"
#include "account/ClickDYQCell.h"
#include "account/DYJTableViewCell.h"
#include "account/DYQButton.h"
#include "account/DYQDetailCell.h"
#include "account/PullViews.h"
#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "foundation/ColorHelpers.h"
#include "foundation/EventHooks.h"
#include "foundation/JsonRead.h"
#include "gfx/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/RefreshView.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "kit/TableView.h"
#include "parts/NoNetworkAlert.h"
#include "parts/ViewControllerHUD.h"
#include "sys/Clock.h"
#include "sys/DateFormatter.h"
#include "sys/Device.h"
#include "sys/RunLoop.h"

namespace ravo {

namespace {

constexpr std::uint64_t kPageSize = 20;
// Every tab asks for the same kind of voucher.
constexpr std::uint64_t kVoucherType = 3;
// These numbers are the values of currentBtnIndex and the results of tabOf. The list and flag
// lookups take a value other than the first two as the expired tab.
constexpr std::uint64_t kUnusedTab = 1;
constexpr std::uint64_t kUsedTab = 2;
constexpr std::uint64_t kExpiredTab = 3;
constexpr double kTabWidth = 100;
constexpr double kTabHeight = 34;
constexpr double kCardHeight = 100;
constexpr double kToggleHeight = 40;

std::shared_ptr<DYQButton> tabButton(double x, const std::string& title) {
    auto button = std::make_shared<DYQButton>(kit::Rect(x, 0, kTabWidth, kTabHeight));
    const gfx::Color green(0.4, 198.0 / 255, 0.4);
    button->setTitle(title, kit::ControlState::Normal);
    button->titleLabel()->setFont(gfx::Font::systemFont(15));
    // One image for each control state, so selecting the button turns its background from white to
    // green.
    button->setBackgroundImage(colorTransformToImage(gfx::Color::whiteColor()), kit::ControlState::Normal);
    button->setBackgroundImage(colorTransformToImage(green), kit::ControlState::Selected);
    return button;
}

// The interface file: the tab strip of three buttons over the page scroll view.
kit::Nib::Objects build(const std::shared_ptr<kit::Object>& owner) {
    const double width = kit::Screen::bounds().width();
    auto root = std::make_shared<kit::View>(kit::Screen::bounds());
    root->setBackgroundColor(ColorRGBWithString("#f0f0f0"));
    auto strip = std::make_shared<kit::View>(kit::Rect(0, 8, 3 * kTabWidth, kTabHeight));
    strip->layer().setBorderWidth(1);
    strip->layer().setBorderColor(gfx::Color(0.4, 198.0 / 255, 0.4));
    strip->layer().setCornerRadius(4);
    // Clips the square button backgrounds to the rounded corners of the strip.
    strip->layer().setMasksToBounds(true);
    auto unused = tabButton(0, "未使用");
    auto used = tabButton(kTabWidth, "已使用");
    auto expired = tabButton(2 * kTabWidth, "已过期");
    for (const auto& button : {unused, used, expired}) strip->addSubview(button);
    root->addSubview(strip);
    auto pages = std::make_shared<kit::ScrollView>(kit::Rect(0, 50, width, 400));
    root->addSubview(pages);
    // Only an RVDyqVC owner receives the references and the button actions; for another owner the
    // views are built without them.
    if (auto page = std::dynamic_pointer_cast<RVDyqVC>(owner)) {
        page->bgStateView = strip;
        page->scrollView = pages;
        page->NoUseButton = unused;
        page->UseButton = used;
        page->OverTimeButton = expired;
        unused->addTarget(kit::ControlEvent::TouchUpInside, weakAction(page, &RVDyqVC::ClickNoUseButton));
        used->addTarget(kit::ControlEvent::TouchUpInside, weakAction(page, &RVDyqVC::ClickUseButton));
        expired->addTarget(kit::ControlEvent::TouchUpInside, weakAction(page, &RVDyqVC::ClickOverTimeButton));
    }
    return kit::Nib::Objects{root};
}

// A null voucher counts as having a record. tabOf relies on this: it returns before it would
// dereference the pointer to read the date.
bool hasUsageRecord(const JsonValue& voucher) {
    return !voucher || !isJsonNull(jsonField(*voucher, "QuanRecode"));
}

// The tab a voucher belongs in: used when it carries a usage record, expired when its day has
// passed, else unused. The server answers every tab with all vouchers.
std::uint64_t tabOf(const JsonValue& voucher, const std::string& today) {
    if (hasUsageRecord(voucher)) return kUsedTab;
    // The first ten characters are compared as text with today's date. Its parts run from year to
    // day and are zero-padded, so 09 sorts before 10 and text order matches date order for a day
    // in the same form. A voucher whose day is today still counts as unused, and so does one
    // without a date.
    const std::string day = textField(*voucher, "EnableDate").value_or("").substr(0, 10);
    return !day.empty() && day < today ? kExpiredTab : kUnusedTab;
}

}  // namespace

RVDyqVC::RVDyqVC(std::shared_ptr<RVMyHomeService> service) : service(std::move(service)) {}

void RVDyqVC::registerNib() {
    kit::Nib::registerNib("RVDyqVC", build);
}

// Returned by reference so that vouchersArrived can replace or extend the list in place. An
// optional without a value means that no list is stored for the tab, which the table methods treat
// as empty.
std::optional<std::vector<JsonValue>>& RVDyqVC::currentList() {
    if (currentBtnIndex == kUnusedTab) return NoUsingDataList;
    if (currentBtnIndex == kUsedTab) return UsingDataList;
    return OverDataList;
}

const std::optional<std::vector<JsonValue>>& RVDyqVC::listOf(std::uint64_t tab) const {
    if (tab == kUnusedTab) return NoUsingDataList;
    if (tab == kUsedTab) return UsingDataList;
    return OverDataList;
}

// Holds one flag for each voucher of currentList, at the same index.
std::vector<std::string>& RVDyqVC::currentFlags() {
    if (currentBtnIndex == kUnusedTab) return ClickNoUserArray;
    if (currentBtnIndex == kUsedTab) return ClickUseArray;
    return ClickOverTimeRowArray;
}

const std::vector<std::string>& RVDyqVC::flagsOf(std::uint64_t tab) const {
    if (tab == kUnusedTab) return ClickNoUserArray;
    if (tab == kUsedTab) return ClickUseArray;
    return ClickOverTimeRowArray;
}

void RVDyqVC::viewDidLoad() {
    RVAnalyticsPageVC::viewDidLoad();
    // Extended before it is sent, so the reported name is the text GAStr already held followed by
    // this page's part.
    GAStr = GAStr + "->抵用券";
    sendViewNameWithName(GAStr);
    if (auto strip = bgStateView.lock()) {
        kit::Rect frame = strip->frame();
        // Centres the strip: 300 wide on a screen of 320, it moves to 160 - 150 = 10.
        frame.origin.x = kit::Screen::bounds().width() / 2 - frame.width() / 2;
        strip->setFrame(frame);
    }
    initWithButton();
    // The label has to be in the view before addViewLayer sends the first request, because the
    // reply looks it up by its tag.
    initWithNull();
    addViewLayer();
}

// Brings the buttons in line with currentBtnIndex and so has to run after each change of it. Every
// button is set, chosen or not, which also releases the one selected before.
void RVDyqVC::initWithButton() {
    const std::pair<std::weak_ptr<DYQButton>, std::uint64_t> tabs[] = {
        {NoUseButton, kUnusedTab}, {UseButton, kUsedTab}, {OverTimeButton, 3}};
    for (const auto& [weakButton, tab] : tabs) {
        auto button = weakButton.lock();
        if (!button) continue;
        const bool current = tab == currentBtnIndex;
        button->setSelected(current);
        button->setButtonSelectState(current);
    }
}

void RVDyqVC::initWithNull() {
    auto label = std::make_shared<kit::Label>(kit::Rect(0, 120, kit::Screen::bounds().width(), 40));
    label->setBackgroundColor(gfx::Color::clear());
    label->setTag(kNullLabelTag);
    // Stays hidden until a reply shows that the current tab is empty.
    label->setHidden(true);
    label->setFont(gfx::Font::systemFont(18));
    label->setTextColor(gfx::Color::lightGray());
    label->setTextAlignment(gfx::TextAlignment::Center);
    view()->addSubview(label);
}

void RVDyqVC::addViewLayer() {
    const kit::Rect screen = kit::Screen::bounds();
    // The 50 is the top of the scroll view as laid out in build. A screen 568 high gives 518, or
    // 454 once the further 64 is taken off for system versions above 6.
    double height = screen.height() - 50;
    if (sys::Device::majorVersion() > 6) height -= 64;
    auto pages = scrollView.lock();
    if (pages) {
        pages->setShowsHorizontalScrollIndicator(false);
        pages->setShowsVerticalScrollIndicator(false);
        pages->setPagingEnabled(true);
        pages->setFrame(kit::Rect(pages->frame().origin, {screen.width(), height}));
        // Content of the same size as the frame leaves the scroll view nothing to scroll, so the
        // vertical movement is left to the table.
        pages->setContentSize({screen.width(), height});
    }
    tableView = std::make_shared<kit::TableView>(kit::Rect(0, 0, screen.width(), height), kit::TableViewStyle::Grouped);
    tableView->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    tableView->setDataSource(std::weak_ptr<kit::TableViewDataSource>(kit::sharedOf(this)));
    tableView->setDelegate(std::weak_ptr<kit::TableViewDelegate>(kit::sharedOf(this)));
    // cellForRowAtIndexPath dequeues by these three identifiers, so the factories must be in place
    // before the table asks for a cell.
    tableView->registerCellFactory(DYJTableViewCell::kReuseIdentifier, [] { return DYJTableViewCell::create(); });
    tableView->registerCellFactory(DYQDetailCell::kReuseIdentifier, [] { return DYQDetailCell::create(); });
    tableView->registerCellFactory(ClickDYQCell::kReuseIdentifier, [] { return ClickDYQCell::create(); });
    if (pages) pages->addSubview(tableView);
    // The page number moves before the request goes out: with page 2 loaded, a pull-up asks for
    // page 3, and a failed request sets the count back to 2. A pull-down starts again at 1.
    // refreshView records which pull has to be ended afterwards.
    attachPullViews(tableView, header, footer, [weak = kit::weakOf(this)](kit::RefreshView& pull, bool isFooter) {
        auto self = weak.lock();
        if (!self) return;
        if (isFooter) {
            ++self->nCurrentPage;
        } else {
            self->nCurrentPage = 1;
        }
        self->refreshView = kit::sharedOf(&pull);
        self->requestToStart(self->currentBtnIndex);
    });
    requestToStart(nCurrentPage);
}

void RVDyqVC::switchTab(std::uint64_t tab) {
    currentBtnIndex = tab;
    initWithButton();
    // Shows what the tab already holds, with its open sections, while the request is under way;
    // the reply for page 1 then replaces it.
    tableView->reloadData();
    // Each tab counts its pages from the first.
    nCurrentPage = 1;
    requestToStart(tab);
}

void RVDyqVC::ClickNoUseButton() {
    switchTab(kUnusedTab);
}

void RVDyqVC::ClickUseButton() {
    switchTab(kUsedTab);
}

void RVDyqVC::ClickOverTimeButton() {
    switchTab(kExpiredTab);
}

void RVDyqVC::requestToStart(std::uint64_t) {
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        // A pull that sent nothing ends at once, and a pull-up gives its page back.
        if (auto pull = refreshView.lock(); pull && pull->isRefreshing()) {
            if (pull == footer && nCurrentPage > 1) --nCurrentPage;
            pull->endRefreshing();
        }
        return;
    }
    showLoadingWithMessage(*this);
    // Keeps the screen alive until one of the callbacks has run.
    auto self = kit::sharedOf(this);
    service->dyqListWithStartIndex(
        nCurrentPage, kPageSize, kVoucherType,
        [self](const std::vector<JsonValue>& vouchers) { self->vouchersArrived(vouchers); },
        [self](const std::optional<std::string>&, const std::optional<std::string>&) {
            hideLoading(*self);
            // Gives back the page that a pull-up had counted, so the next one asks for it again
            // instead of skipping it. The count does not fall below 1.
            if (self->nCurrentPage > 1) --self->nCurrentPage;
            self->endRefreshingLater();
        });
}

void RVDyqVC::vouchersArrived(const std::vector<JsonValue>& reply) {
    hideLoading(*this);
    const std::string today = sys::DateFormatter::format(sys::now(), "yyyy-MM-dd");
    // Since a reply mixes the vouchers of all tabs, a page of 20 may add only a few to this one,
    // or none.
    std::vector<JsonValue> vouchers;
    for (const JsonValue& voucher : reply)
        if (tabOf(voucher, today) == currentBtnIndex) vouchers.push_back(voucher);
    auto& list = currentList();
    // The first page replaces the list and later ones extend it: 3 matching vouchers from page 1
    // and 5 from page 2 make a list of 8.
    if (nCurrentPage == 1 || !list) {
        list = vouchers;
    } else {
        list->insert(list->end(), vouchers.begin(), vouchers.end());
    }
    // Keeps the flags as long as the list, and has to come before the reload, which reads them for
    // the row counts. Sections that were open are closed again by this, also when a page is only
    // appended.
    currentFlags().assign(list->size(), "no");
    tableView->reloadData();
    endRefreshingLater();
    setNullStateLabel();
}

void RVDyqVC::endRefreshingLater() {
    // Posted to the main loop, so the pull ends after the current call has finished. refreshView
    // is copied now, so a later change of that member does not alter which pull is ended.
    sys::RunLoop::main().post([pull = refreshView] { endPull(pull); });
}

void RVDyqVC::setNullStateLabel() {
    auto label = std::dynamic_pointer_cast<kit::Label>(view()->viewWithTag(kNullLabelTag));
    if (!label) return;
    const char* text = currentBtnIndex == kUnusedTab ? "暂无未使用抵用券"
                       : currentBtnIndex == kUsedTab ? "暂无已使用抵用券"
                                                     : "暂无已过期抵用券";
    label->setText(text);
    navigationItem()->setRightBarButtonItem(nullptr);
    const auto& list = currentList();
    // A tab without a stored list counts as empty, so the label shows for it too.
    label->setHidden(list && !list->empty());
}

std::string RVDyqVC::getStateString(int section) const {
    const auto& flags = flagsOf(currentBtnIndex);
    // A section outside the flags reads as closed.
    return section >= 0 && static_cast<std::size_t>(section) < flags.size() ? flags[section] : "no";
}

void RVDyqVC::setStateString(int section) {
    auto& flags = currentFlags();
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (section < 0 || static_cast<std::size_t>(section) >= flags.size()) return;
    flags[section] = flags[section] == "no" ? "yes" : "no";
}

// Only the section of the path is used, because all rows of a section show the same voucher. A
// section outside the list gives null.
JsonValue RVDyqVC::getSateDict(std::uint64_t tab, const kit::IndexPath& indexPath) const {
    const auto& list = listOf(tab);
    if (!list || indexPath.section < 0 || static_cast<std::size_t>(indexPath.section) >= list->size())
        return nullptr;
    return (*list)[indexPath.section];
}

int RVDyqVC::numberOfSectionsInTableView(kit::TableView&) {
    const auto& list = currentList();
    return list ? static_cast<int>(list->size()) : 0;
}

int RVDyqVC::numberOfRowsInSection(kit::TableView&, int section) {
    // A voucher without a record is its card alone. With one, a closed section has the card and
    // the toggle, 2 rows, and an open one the card, the record and the toggle, 3 rows.
    if (!hasUsageRecord(getSateDict(currentBtnIndex, {section, 0}))) return 1;
    return getStateString(section) == "yes" ? 3 : 2;
}

std::shared_ptr<kit::TableViewCell> RVDyqVC::cellForRowAtIndexPath(kit::TableView& table,
                                                                  const kit::IndexPath& indexPath) {
    const JsonValue voucher = getSateDict(currentBtnIndex, indexPath);
    if (indexPath.row == 0) {
        auto card = std::dynamic_pointer_cast<DYJTableViewCell>(
            table.dequeueReusableCellWithIdentifier(DYJTableViewCell::kReuseIdentifier, indexPath));
        if (card) card->setDataSource(voucher);
        return card;
    }
    // Row 1 is the record in an open section but the toggle in a closed one. In an open section
    // the toggle sits in row 2 and is reached by the code after this case.
    if (indexPath.row == 1 && getStateString(indexPath.section) == "yes") {
        auto record = std::dynamic_pointer_cast<DYQDetailCell>(
            table.dequeueReusableCellWithIdentifier(DYQDetailCell::kReuseIdentifier, indexPath));
        if (record) record->setDataSource(voucher);
        return record;
    }
    auto toggle = table.dequeueReusableCellWithIdentifier(ClickDYQCell::kReuseIdentifier, indexPath);
    toggle->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    return toggle;
}

// Follows the row order of cellForRowAtIndexPath, so the two must change together: 100 and 40 for
// a closed section; 100, the record's own height and 40 for an open one.
std::optional<double> RVDyqVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
    if (indexPath.row == 0) return kCardHeight;
    if (indexPath.row == 1 && getStateString(indexPath.section) == "yes")
        return DYQDetailCell::rowForHightWithDict(getSateDict(currentBtnIndex, indexPath));
    return kToggleHeight;
}

std::optional<double> RVDyqVC::heightForHeaderInSection(kit::TableView&, int) {
    return 10;
}

std::optional<double> RVDyqVC::heightForFooterInSection(kit::TableView&, int) {
    return 1;
}

void RVDyqVC::didSelectRowAtIndexPath(kit::TableView& table, const kit::IndexPath& indexPath) {
    const std::string flag = getStateString(indexPath.section);
    // Only the toggle reacts, and its row depends on the flag: 1 while closed, 2 while open. Taps
    // on the card or on an open record change nothing.
    const bool opening = indexPath.row == 1 && flag == "no";
    const bool closing = indexPath.row == 2 && flag == "yes";
    if (!opening && !closing) return;
    table.beginUpdates();
    // The toggle is looked up by the tapped row before the rows change, since opening moves it
    // from row 1 to row 2 and closing moves it back.
    if (auto toggle = std::dynamic_pointer_cast<ClickDYQCell>(table.cellForRowAtIndexPath(indexPath))) {
        if (auto arrow = toggle->icon_imageV.lock())
            arrow->setImage(gfx::Image::named(opening ? "up_jiantou" : "down_jiantou"));
    }
    // The flag turns before the row is added or removed, so numberOfRowsInSection already gives
    // the matching count, 3 after opening and 2 after closing. In both cases the row concerned is
    // row 1, the record.
    setStateString(indexPath.section);
    if (opening) {
        table.insertRowsAtIndexPaths({{indexPath.section, 1}}, kit::TableViewRowAnimation::Top);
    } else {
        table.deleteRowsAtIndexPaths({{indexPath.section, 1}}, kit::TableViewRowAnimation::Right);
    }
    table.endUpdates();
}

}  // namespace ravo
