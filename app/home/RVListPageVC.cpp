// The list page's structure, its requests, paging and the tab control with the pager.
#include "home/RVListPageVC.h"

#include <cmath>
#include <utility>

#include "api/RVClient.h"
#include "api/RVHomeService.h"
#include "foundation/ColorHelpers.h"
#include "foundation/EventHooks.h"
#include "home/ListPageTexts.h"
#include "home/RVDestinationPicker.h"
#include "home/RVListPagePicker.h"
#include "home/RVListPageSortPicker.h"
#include "kit/Animation.h"
#include "kit/Label.h"
#include "kit/NavigationItem.h"
#include "kit/RefreshFooterView.h"
#include "kit/RefreshHeaderView.h"
#include "kit/Screen.h"
#include "kit/SegmentedControl.h"
#include "kit/TableView.h"
#include "parts/RVListPageCell.h"
#include "parts/ViewControllerHUD.h"
#include "sdk/Analytics.h"
#include "sys/Device.h"
#include "sys/Format.h"
#include "sys/NotificationCenter.h"
#include "sys/NumberScan.h"

namespace ravo {

namespace {

// Sent with every product request; the start index beside it counts pages, not rows.
constexpr std::uint64_t kPageSize = 15;
constexpr double kBottomInset = 30;
constexpr double kTopBarAnimation = 0.3;

bool hasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// A request that no pull started carries an empty pointer and ends nothing here.
void endPull(const std::weak_ptr<kit::RefreshView>& pull) {
    if (auto view = pull.lock()) view->endRefreshing();
}

kit::Size applicationSize() {
    return kit::Screen::applicationFrame().size;
}

}  // namespace

RVListPageVC::RVListPageVC(std::shared_ptr<RVHomeService> service) : service(std::move(service)) {}

// The sheets' containers sit on the application window, not in this page's view, so they have to
// be taken down explicitly. A sheet that was not created is skipped.
RVListPageVC::~RVListPageVC() {
    if (destinationPicker) destinationPicker->discard();
    if (listPagePicker) listPagePicker->discard();
    if (listSortPicker) listSortPicker->discard();
}

// The result holds references to the page's own members: assigning to its rows or page changes the
// tab itself. It must not outlive the page.
RVListPageVC::TabState RVListPageVC::tab(Tab which) {
    switch (which) {
        case Tab::GroupTour:
            return {tableViewGroupTourist, arrayWithGroupTourist, pageGroupTourist};
        case Tab::FreeTour:
            return {tableViewBicycleTourism, arrayWithBicycleTourism, pageBicycleTourism};
        case Tab::All:
            break;
    }
    return {tableViewAll, arrayWithAll, pageAll};
}

// A table that is neither the all nor the free-tour one counts as group tour, so there is no
// answer for a foreign table.
RVListPageVC::Tab RVListPageVC::tabOf(const kit::TableView& tableView) const {
    if (&tableView == tableViewAll.get()) return Tab::All;
    if (&tableView == tableViewBicycleTourism.get()) return Tab::FreeTour;
    return Tab::GroupTour;
}

void RVListPageVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    if (sys::Device::majorVersion() >= 7) {
        setEdgesForExtendedLayout(kit::RectEdge::All);
        setExtendedLayoutIncludesOpaqueBars(false);
        setAutomaticallyAdjustsScrollViewInsets(false);
    }
    auto& query = service->listPageModel;
    // Sort code 2 is the second row of the sort sheet, price ascending. It is set before the first
    // request reads the query.
    if (query.travelClassID == "4") query.orderBy = 2;
    // The query's own city goes first; the shared client's city is only the fallback, and both may
    // be absent.
    startCity = query.city ? query.city : RVClient::shareInstance()->city;
    const std::string place =
        hasText(query.destination) ? *query.destination : travelClassName(query.travelClassID).value_or("");
    GAStr = GAStr + "->" + place + "列表页";
    sendViewNameWithName(GAStr);

    auto titleView = std::make_shared<kit::View>(kit::Rect(0, 0, 180, 44));
    lblTitle = std::make_shared<kit::Label>(kit::Rect(0, 0, 180, 44));
    lblTitle->setBackgroundColor(gfx::Color::clear());
    lblTitle->setTextColor(gfx::Color::black());
    lblTitle->setFont(gfx::Font::boldSystemFont(17));
    lblTitle->setTextAlignment(gfx::TextAlignment::Center);
    titleView->addSubview(lblTitle);
    navigationItem()->setTitleView(titleView);
    setTitleTextView();
    creatRightBtn();

    buildSheets();
    // The tab control must exist before isShowTopBarWithIsAllShow and the first replies, which use
    // segmentType without a null check.
    buildTabControl();

    const kit::Size size = applicationSize();
    auto footerBar = viewWIthFooter.lock();
    auto pager = myScrollView.lock();
    if (footerBar) footerBar->setBackgroundColor(ColorRGBWithString("#f9f9f9"));
    if (pager) {
        pager->setFrame(kit::Rect(0, 0, size.width, size.height));
        pager->setContentSize({3 * size.width, size.height});
        pager->setDelegate(std::weak_ptr<kit::ScrollViewDelegate>(kit::sharedOf(this)));
        // Placed below the footer bar so that the full-height pager does not cover its buttons.
        if (footerBar) view()->insertSubviewBelow(pager, footerBar);
    }
    // The x positions follow the tab numbers 0, 1 and 2: on a width of 320 the tables start at 0,
    // 320 and 640. Changing this order breaks the match between a segment and its page.
    tableViewAll = makeTable(0);
    tableViewGroupTourist = makeTable(size.width);
    tableViewBicycleTourism = makeTable(2 * size.width);
    layoutBottomBar();

    // A search can ask for products at once. Otherwise the destination list comes first, because
    // its reply may still set the query's search text, and the product requests follow from there.
    if (query.isSearch || query.isProductSearch) {
        loadDataIsLoadMore(false, *tableViewAll);
        loadDataIsLoadMore(false, *tableViewBicycleTourism);
        loadDataIsLoadMore(false, *tableViewGroupTourist);
        searchExtension();
    } else {
        requestCityList();
    }
    // No reply has been handled yet, so false keeps the no-data label away while the all tab is
    // merely waiting.
    isShowTopBarWithIsAllShow(false);
    showVuRev();
}

void RVListPageVC::viewWillAppear(bool animated) {
    RVBaseVC::viewWillAppear(animated);
    setDetination();
}

void RVListPageVC::viewDidAppear(bool animated) {
    RVBaseVC::viewDidAppear(animated);
    // An empty title is passed as no name. viewDidDisappear applies the same rule, so the begin
    // and end of a page view carry the same name while the title stays unchanged.
    sdk::Analytics::beginLogPageView(title().empty() ? std::nullopt : std::optional(title()));
}

void RVListPageVC::viewDidDisappear(bool animated) {
    RVBaseVC::viewDidDisappear(animated);
    sdk::Analytics::endLogPageView(title().empty() ? std::nullopt : std::optional(title()));
}

void RVListPageVC::buildTabControl() {
    const double width = applicationSize().width;
    // The titles must stay in the order of Tab: the selected index is cast to a Tab and also
    // multiplied by the page width.
    segmentType = std::make_shared<kit::SegmentedControl>(
        std::vector<std::string>{"全部", "跟团游", "自由行"}, kit::Rect(0, kTopInset, width, kSegmentHeight));
    const gfx::Color blue = ColorRGBWithString("#3ba5cc");
    kit::TextAttributes normal;
    normal.foregroundColor = gfx::Color::gray();
    segmentType->setTitleTextAttributes(normal);
    kit::TextAttributes selected;
    selected.foregroundColor = blue;
    segmentType->setSelectedTitleTextAttributes(selected);
    segmentType->setSelectionIndicatorColor(blue);
    segmentType->setBackgroundColor(gfx::Color::whiteColor());
    // Weak, because the page owns the control and the control keeps this closure.
    segmentType->addTarget(kit::ControlEvent::ValueChanged, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->segmentedControlChangedValue();
    });
    segmentType->setTag(1);
    view()->addSubview(segmentType);
}

std::shared_ptr<kit::TableView> RVListPageVC::makeTable(double x) {
    const kit::Size size = applicationSize();
    auto table = std::make_shared<kit::TableView>(kit::Rect(x, 0, size.width, size.height),
                                                  kit::TableViewStyle::Plain);
    table->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    table->setContentInset({kTopInset, 0, kBottomInset, 0});
    table->setDataSource(std::weak_ptr<kit::TableViewDataSource>(kit::sharedOf(this)));
    table->setDelegate(std::weak_ptr<kit::TableViewDelegate>(kit::sharedOf(this)));
    table->registerCellFactory(RVListPageCell::kReuseIdentifier, [] { return RVListPageCell::create(); });
    if (auto pager = myScrollView.lock()) pager->addSubview(table);
    addHeader(table);
    addFooter(table);
    return table;
}

void RVListPageVC::addHeader(const std::shared_ptr<kit::TableView>& tableView) {
    // The member is overwritten for each of the three tables and ends up with the last one made.
    // That is why the block below takes the pull view from its argument and the table from its
    // capture.
    header = std::make_shared<kit::RefreshHeaderView>();
    header->setScrollView(tableView);
    header->beginRefreshingBlock = [weak = kit::weakOf(this),
                                    table = std::weak_ptr(tableView)](kit::RefreshView& pulled) {
        auto self = weak.lock();
        auto pulledTable = table.lock();
        if (!self || !pulledTable) return;
        // Must be set right before the load, which takes the pointer over and leaves the member
        // empty for the next request.
        self->refreshView = kit::sharedOf(&pulled);
        self->loadDataIsLoadMore(false, *pulledTable);
    };
}

void RVListPageVC::addFooter(const std::shared_ptr<kit::TableView>& tableView) {
    footer = std::make_shared<kit::RefreshFooterView>();
    footer->setScrollView(tableView);
    footer->beginRefreshingBlock = [weak = kit::weakOf(this),
                                    table = std::weak_ptr(tableView)](kit::RefreshView& pulled) {
        auto self = weak.lock();
        auto pulledTable = table.lock();
        if (!self || !pulledTable) return;
        self->refreshView = kit::sharedOf(&pulled);
        self->loadDataIsLoadMore(true, *pulledTable);
    };
}

std::string RVListPageVC::getDestination() const {
    return service->listPageModel.searchContent();
}

// For the destination "全部" within the group "东南亚" this gives "东南亚"; for a named destination it
// gives that name, and an empty string when there is none.
std::string RVListPageVC::getDetinationStr() const {
    const auto& query = service->listPageModel;
    const auto& shown = query.destination == "全部" ? query.preDestination : query.destination;
    return shown.value_or("");
}

// Sends one request for the table's tab and sorts the reply into first page, next page or failure.
// The tab is fixed at sending, so a reply lands in the right list even if the user has switched
// tabs meanwhile.
void RVListPageVC::loadDataIsLoadMore(bool isLoadMore, kit::TableView& tableView) {
    const Tab which = tabOf(tableView);
    const auto& query = service->listPageModel;
    const bool showsLoading = !isLoadMore && query.isSearch && which == Tab::All;
    const bool groupFirstPage = !isLoadMore && which == Tab::GroupTour;
    if (!isLoadMore) {
        // Applies whichever tab is being loaded: an empty all table stays hidden until a first
        // page arrives.
        if (arrayWithAll.empty()) tableViewAll->setHidden(true);
        if (showsLoading) showLoadingWithMessage(*this);
    }
    // Counted up here and down in the reply, success or failure, so the number stays above zero as
    // long as a group-tour first page is under way.
    if (groupFirstPage) ++groupFirstPagesInFlight_;
    // This request ends the pull view that started it, whatever was pulled meanwhile.
    const std::weak_ptr<kit::RefreshView> pull = std::exchange(refreshView, {});
    // "0" stands both for a nationwide list and for a missing start city; otherwise it is the
    // city's ID as text.
    const std::string startCityText =
        isNationwide ? "0" : sys::format("%lu", static_cast<unsigned long>(startCity ? startCity->ID : 0));
    // Page 1 for a first load; firstPageArrived then sets the tab to 2, and each further page adds
    // one.
    const std::uint64_t startIndex = isLoadMore ? static_cast<std::uint64_t>(tab(which).page) : 1;
    // The group-tour first page hides the loading overlay; a request that showed the overlay with
    // no such page under way hides it itself, or it would stay over the list for good.
    auto replied = [weak = kit::weakOf(this), groupFirstPage, showsLoading,
                    pull]() -> std::shared_ptr<RVListPageVC> {
        // Comes before the check on the page, so the pull view stops even if the page is already
        // gone.
        endPull(pull);
        auto self = weak.lock();
        if (!self) return nullptr;
        if (groupFirstPage) --self->groupFirstPagesInFlight_;
        // In a search's refresh, an all-tab reply that arrives first finds the count at 1 and
        // leaves the overlay to the group-tour reply. After a pull on the all tab alone the count
        // is 0 and the overlay goes here.
        if (showsLoading && self->groupFirstPagesInFlight_ == 0) hideLoading(*self);
        return self;
    };
    // The tab's enum value is sent as the product type, so the numbers in Tab are part of the
    // request and not free to change.
    service->productListWithSubjectCondition(
        "", kPageSize, "", "0", getDestination(), query.orderBy, query.priceRangeID,
        listPageDateFormat(query.goDateCondition).value_or(""), static_cast<std::uint64_t>(which),
        static_cast<std::uint64_t>(sys::intValue(query.travelClassID.value_or(""))), 0, query.dayRangeID,
        startIndex, {"340*308"}, startCityText,
        [replied, which, isLoadMore](const std::vector<RVProductDetailList>& rows) {
            auto self = replied();
            if (!self) return;
            if (isLoadMore) {
                self->nextPageArrived(which, rows);
            } else {
                self->firstPageArrived(which, rows);
            }
        },
        [replied, which, isLoadMore](const std::optional<std::string>&, const std::optional<std::string>&) {
            auto self = replied();
            if (!self) return;
            hideLoading(*self);
            // A first page that failed is no empty list: the retry view says so and loads again.
            if (isLoadMore || which != Tab::All || !self->arrayWithAll.empty()) return;
            // Clears a no-data label left by an earlier reply, which would otherwise stand
            // together with the retry view.
            hideNoMessage(*self);
            self->tableViewAll->setHidden(true);
            // The other tabs' tables and their pull-up lines stay out of sight under the retry view.
            if (auto pager = self->myScrollView.lock()) pager->setHidden(true);
            // Stays set until an all-tab first page arrives; until then showNoData does nothing.
            self->allFailed_ = true;
            showLoadFailedWithBlock(*self, [weak = kit::weakOf(self.get())] {
                if (auto screen = weak.lock()) screen->retryFirstLoad();
            });
        });
}

void RVListPageVC::retryFirstLoad() {
    // A first page lost on the way takes the requests queued behind it along: the other tabs'
    // first pages and the search extension are asked again with it.
    refresh();
    // The flag is cleared only when the extension succeeds, so a retry that fails again still asks
    // for it next time.
    if (extensionOwed_) searchExtension();
}

void RVListPageVC::showNoData() {
    if (!allFailed_) showNoMessage(*this);
}

// Replaces the tab's rows and restarts its paging at 2. The rows are stored before the top bar is
// laid out, because that step decides by which lists are empty.
void RVListPageVC::firstPageArrived(Tab which, const std::vector<RVProductDetailList>& rows) {
    auto pager = myScrollView.lock();
    if (which == Tab::All) {
        allFailed_ = false;
        if (pager) pager->setHidden(false);
    }
    // Undoes the hiding done when the request was sent. If this reply is for the all tab and has
    // no rows, the table is hidden again below.
    if (!allFailed_) tableViewAll->setHidden(false);
    if (which == Tab::GroupTour) hideLoading(*this);
    TabState state = tab(which);
    state.page = 2;
    state.rows = rows;
    if (which == Tab::All) {
        if (rows.empty()) {
            tableViewAll->setHidden(true);
            showNoData();
        } else {
            tableViewAll->setHidden(false);
            hideNoMessage(*this);
            if (pager) pager->setScrollEnabled(true);
        }
    } else {
        state.table->reloadData();
    }
    isShowTopBarWithIsAllShow(true);
    state.table->reloadData();
    // The resting position at the top is -64, not 0, because of the table's top inset.
    state.table->setContentOffset({0, -kTopInset}, true);
    // isShowTopBarWithIsAllShow returns early once both tour lists have rows and clears no label
    // there. If the group tab was empty and selected, its label and the locked pager are undone
    // here when rows arrive.
    if (!tab(static_cast<Tab>(segmentType->selectedSegmentIndex())).rows.empty()) {
        hideNoMessage(*this);
        if (pager) pager->setScrollEnabled(true);
    }
}

// Appends, and unlike a first page leaves the scroll offset alone. The page number moves only here
// on success, so a failed pull-up asks for the same page again.
void RVListPageVC::nextPageArrived(Tab which, const std::vector<RVProductDetailList>& rows) {
    TabState state = tab(which);
    state.page += 1;
    state.rows.insert(state.rows.end(), rows.begin(), rows.end());
    isShowTopBarWithIsAllShow(true);
    state.table->reloadData();
}

// The three replies may arrive in any order, so each handler decides from what the lists hold at
// that moment.
void RVListPageVC::refresh() {
    loadDataIsLoadMore(false, *tableViewAll);
    loadDataIsLoadMore(false, *tableViewBicycleTourism);
    loadDataIsLoadMore(false, *tableViewGroupTourist);
}

// Covers the screen for a list that is not a search; loadDataIsLoadMore shows no overlay of its
// own then. The overlay goes with the group-tour first page or with a failure.
void RVListPageVC::requestCityList() {
    showLoadingWithMessage(*this);
    const auto width = static_cast<unsigned long>(view()->frame().width());
    service->DestinationWithWidth(
        sys::format("%lu", width), "0", service->listPageModel.travelClassID.value_or(""), "1900-01-01 00:00",
        [weak = kit::weakOf(this)](const std::vector<RVPreDestination>& groups) {
            auto self = weak.lock();
            if (!self) return;
            auto& service = *self->service;
            service.listPageCityList = groups;
            // Posted after the list is stored, so that an observer reading the service finds the
            // new groups.
            sys::NotificationCenter::defaultCenter().post("listPageCityListLoadSuccess");
            auto& query = service.listPageModel;
            // Looks up the query's destination inside its group and takes over that entry's search
            // keyword. This has to be finished before refresh() below, whose requests read the
            // query.
            if (hasText(query.preDestination)) {
                for (const auto& group : groups) {
                    if (group.Name != query.preDestination) continue;
                    for (const auto& entry : group.DestinationDTO) {
                        // Two empty optionals compare equal, so without the first test an entry
                        // with no name would match a query with no destination.
                        if (entry.NavLinkName && entry.NavLinkName == query.destination) {
                            query.searchStr = entry.MobileSearchKeyWord;
                            // Leaves only this group's entries; a later group of the same name is
                            // searched too, and its match would replace this one.
                            break;
                        }
                    }
                }
            }
            self->refresh();
            self->searchExtension();
        },
        [weak = kit::weakOf(this)](const std::optional<std::string>&, const std::optional<std::string>&) {
            if (auto self = weak.lock()) hideLoading(*self);
        });
}

void RVListPageVC::searchExtension() {
    service->searchCityWithTravelClassType(
        service->listPageModel.travelClassID.value_or(""), getDetinationStr(),
        [weak = kit::weakOf(this)](const std::vector<RVDestinationClass>& classes) {
            auto self = weak.lock();
            if (!self) return;
            self->extensionOwed_ = false;
            auto& query = self->service->listPageModel;
            query.arrWithDestinationClass = classes;
            // Classes and keyword are both updated before the notification, since the filter sheet
            // listens for it and rebuilds from the query.
            query.searchKeyword.reset();
            sys::NotificationCenter::defaultCenter().post("listPagePickertLoadSuccess");
        },
        [weak = kit::weakOf(this)](const std::optional<std::string>&, const std::optional<std::string>&) {
            if (auto self = weak.lock()) self->extensionOwed_ = true;
        });
}

// Moves the pager's top edge while keeping its bottom in place: with a height of 548 and a top of
// 44 it becomes 504 high. The tables take the same height but keep their x positions; a width of
// one page leaves only the all table within reach.
void RVListPageVC::layoutPager(double top, double widthInPages) {
    auto pager = myScrollView.lock();
    if (!pager) return;
    const kit::Size size = applicationSize();
    kit::Animation::animate(kTopBarAnimation, [&] {
        pager->setFrame(kit::Rect(0, top, size.width, size.height - top));
        pager->setContentSize({size.width * widthInPages, pager->frame().height()});
        for (const auto& table : {tableViewAll, tableViewGroupTourist, tableViewBicycleTourism}) {
            kit::Rect frame = table->frame();
            frame.size.height = pager->frame().height();
            table->setFrame(frame);
        }
    });
}

void RVListPageVC::isShowTopBarWithIsAllShow(bool isAllShow) {
    auto pager = myScrollView.lock();
    // The tabs are offered only when both tour lists have rows and the query is no product search;
    // one filled list is not enough.
    if (!arrayWithBicycleTourism.empty() && !arrayWithGroupTourist.empty() &&
        !service->listPageModel.isProductSearch) {
        segmentType->setHidden(false);
        layoutPager(kSegmentHeight, 3);
        return;
    }
    segmentType->setHidden(true);
    const int selected = segmentType->selectedSegmentIndex();
    // The user stays on an empty selected tab and sees the no-data label; the pager is locked
    // because the tab control is hidden as well.
    if ((selected == 1 && arrayWithGroupTourist.empty()) ||
        (selected == 2 && arrayWithBicycleTourism.empty())) {
        showNoData();
        if (pager) pager->setScrollEnabled(false);
    } else if (selected == 0 && arrayWithAll.empty()) {
        // The flag matters only in this case: it separates a list not yet loaded from one that
        // came back empty.
        if (isAllShow) showNoData();
        if (pager) pager->setScrollEnabled(false);
    } else {
        // Setting the index does not report a change: move the pager to the first page as a tap
        // on it would, without animation.
        segmentType->setSelectedSegmentIndex(0);
        // Consumed by the next call, which jumps without animation and clears it, so later taps
        // slide again.
        isReset = true;
        segmentedControlChangedValue();
        layoutPager(0, 1);
    }
}

// Index 2 on a width of 320 moves the pager to 640.
void RVListPageVC::segmentedControlChangedValue() {
    if (auto pager = myScrollView.lock()) {
        pager->setContentOffset({applicationSize().width * segmentType->selectedSegmentIndex(), 0}, !isReset);
    }
    isReset = false;
}

void RVListPageVC::scrollViewDidEndDecelerating(kit::ScrollView& scrollView) {
    auto pager = myScrollView.lock();
    // The tables have this page as their delegate too, so a scroll that is not the pager's must
    // not change the tab.
    if (&scrollView != pager.get()) return;
    const double screenWidth = kit::Screen::bounds().width();
    // Rounds to the nearest page: on a width of 320 an offset of 300 gives floor(0.4375) + 1 = 1,
    // and an offset of 100 gives floor(-0.1875) + 1 = 0.
    const double page = std::floor((scrollView.contentOffset().x - screenWidth / 2) / screenWidth) + 1;
    // Setting the index reports no change, so the pager is not moved a second time.
    segmentType->setSelectedSegmentIndex(static_cast<int>(page), true);
}

}  // namespace ravo
