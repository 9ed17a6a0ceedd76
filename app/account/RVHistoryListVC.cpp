/*
 * Shows the browsing history as a paged list that can be reloaded, extended, cleared and opened
 * product by product. The first showing and both pull views lead to loadData, which asks for page
 * `currentIndex`; its answer goes to pageArrived or pageFailed. Whatever changes `historyList`
 * must then call showList, so that the table, the empty text and the footer agree with it. The
 * pull views leave themselves in `refreshView` just before loading, so that the request can end
 * the right one. A count of sign-outs keeps answers asked for before a sign-out from refilling the
 * cleared list.
 */
#include "account/RVHistoryListVC.h"

#include <string>
#include <utility>

#include "account/PageViews.h"
#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "api/RVProductDetailService.h"
#include "detail/DetailScreen.h"
#include "foundation/EventHooks.h"
#include "gfx/Image.h"
#include "kit/AlertView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/Nib.h"
#include "kit/RefreshFooterView.h"
#include "kit/RefreshHeaderView.h"
#include "kit/Screen.h"
#include "kit/TabBarItem.h"
#include "kit/TableView.h"
#include "kit/Toast.h"
#include "parts/ListPageRows.h"
#include "parts/NoNetworkAlert.h"
#include "parts/RVListPageCell.h"
#include "parts/ViewControllerHUD.h"
#include "sale/RVSSProductDetailVC.h"
#include "sys/Device.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVHistoryListVC";
constexpr std::uint64_t kPageSize = 10;
constexpr double kRowHeight = 96;
constexpr double kEmptyTop = 164;

kit::Nib::Objects buildScreen(const std::shared_ptr<kit::Object>& owner) {
    const kit::Rect screen = kit::Screen::bounds();
    auto root = std::make_shared<kit::View>(screen);
    root->setBackgroundColor(gfx::Color::whiteColor());
    auto table = std::make_shared<kit::TableView>(kit::Rect(0, 0, screen.width(), screen.height()));
    table->setRowHeight(kRowHeight);
    table->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth | kit::AutoresizingMask::FlexibleHeight);
    root->addSubview(table);
    // The outlet is weak; the root view holds the table. An owner of another type gets the screen
    // without an outlet.
    if (auto list = std::dynamic_pointer_cast<RVHistoryListVC>(owner)) list->tableView = table;
    return {root};
}

// Does nothing when the load was not started by a pull or the pull view is already gone.
void endPull(const std::weak_ptr<kit::RefreshView>& pull) {
    if (auto view = pull.lock()) view->endRefreshing();
}

}  // namespace

RVHistoryListVC::RVHistoryListVC(std::shared_ptr<RVMyHomeService> service) : service(std::move(service)) {
    // The tab's own text; the screen itself has no title.
    tabBarItem()->setTitle("浏览记录");
}

void RVHistoryListVC::registerNib() {
    kit::Nib::registerNib(kNibName, buildScreen);
}

void RVHistoryListVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    if (sys::Device::majorVersion() >= 7) {
        setEdgesForExtendedLayout(kit::RectEdge::All);
        setExtendedLayoutIncludesOpaqueBars(false);
        setAutomaticallyAdjustsScrollViewInsets(true);
    }
    // The callback holds the screen weakly, so being registered does not by itself keep the screen
    // alive.
    logoffObserver_ = sys::NotificationCenter::defaultCenter().addObserver(
        this, "logoff", [weak = kit::weakOf(this)](const sys::Notification&) {
            if (auto self = weak.lock()) self->logoff();
        });
    if (auto table = tableView.lock()) {
        table->setDataSource(std::weak_ptr<kit::TableViewDataSource>(kit::sharedOf(this)));
        table->setDelegate(std::weak_ptr<kit::TableViewDelegate>(kit::sharedOf(this)));
        table->registerCellFactory(RVListPageCell::kReuseIdentifier, [] { return RVListPageCell::create(); });
    }
    auto title = std::make_shared<kit::Label>(kit::Rect(0, 0, 70, 44));
    title->setText("浏览记录");
    title->setTextColor(gfx::Color::black());
    title->setFont(gfx::Font::boldSystemFont(17));
    navigationItem()->setTitleView(title);
    sendViewNameWithName(GAStr);
    addPullViews();
    emptyLabel = std::make_shared<kit::Label>(kit::Rect(0, kEmptyTop, view()->bounds().width(), 30));
    emptyLabel->setText("暂无浏览记录");
    emptyLabel->setTextColor(gfx::Color::gray());
    emptyLabel->setTextAlignment(gfx::TextAlignment::Center);
    emptyLabel->setHidden(true);
    view()->addSubview(emptyLabel);
    // With this screen alone on its stack there is nothing to go back to, so the back button is
    // hidden.
    if (auto navigation = navigationController(); navigation && navigation->viewControllers().size() == 1) {
        hideBackButton();
    }
    setRightButtonWithTitle("", gfx::Image::named("btnHistory.png"), nullptr, nullptr, nullptr,
                            [weak = kit::weakOf(this)] {
                                if (auto self = weak.lock()) self->clearHistoryData();
                            });
}

// The pull views belong to the screen, so their blocks capture it weakly to avoid a cycle. Each
// block must set `refreshView` and `currentIndex` before calling loadData, which reads both at
// once.
void RVHistoryListVC::addPullViews() {
    auto table = tableView.lock();
    if (!table) return;
    header = std::make_shared<kit::RefreshHeaderView>();
    header->setScrollView(table);
    header->beginRefreshingBlock = [weak = kit::weakOf(this)](kit::RefreshView& pulled) {
        auto self = weak.lock();
        if (!self) return;
        self->refreshView = kit::sharedOf(&pulled);
        self->currentIndex = 1;
        self->loadData();
    };
    footer = std::make_shared<kit::RefreshFooterView>();
    footer->setScrollView(table);
    footer->beginRefreshingBlock = [weak = kit::weakOf(this)](kit::RefreshView& pulled) {
        auto self = weak.lock();
        if (!self) return;
        self->refreshView = kit::sharedOf(&pulled);
        // The index moves ahead before the answer is known: with page 2 loaded, a pull asks for
        // page 3. If that page is empty, fails or cannot be asked for offline, the index goes back
        // to 2.
        ++self->currentIndex;
        self->loadData();
    };
}

void RVHistoryListVC::viewWillAppear(bool animated) {
    RVBaseVC::viewWillAppear(animated);
    // The first page goes with the first showing: the tab's stack builds this view at launch,
    // long before the tab is opened.
    if (!firstPageAsked_) {
        // Set before the load and not undone on failure, so later showings do not ask again;
        // pulling down is the way to retry.
        firstPageAsked_ = true;
        loadData();
    }
}

void RVHistoryListVC::viewDidAppear(bool animated) {
    RVBaseVC::viewDidAppear(animated);
    logPageStart(*this);
}

void RVHistoryListVC::viewDidDisappear(bool animated) {
    RVBaseVC::viewDidDisappear(animated);
    logPageEnd(*this);
}

void RVHistoryListVC::loadData() {
    // Takes the pull view out of the member, so that this request alone ends it and a later load
    // without a pull does not inherit it. On the first showing it is empty.
    const std::weak_ptr<kit::RefreshView> pull = std::exchange(refreshView, {});
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        if (auto pulled = pull.lock()) {
            pulled->endRefreshing();
            // Only a pull on the footer had moved the index, so only that step is taken back; a
            // pull on the header leaves it at 1.
            if (pulled == footer && currentIndex > 1) --currentIndex;
        }
        return;
    }
    showLoadingWithMessage(*this);
    const kit::Size size = view()->bounds().size;
    // The width goes into the height key and the height into the width key.
    const std::string width = std::to_string(static_cast<long>(size.width));
    const std::string height = std::to_string(static_cast<long>(size.height));
    // Copied because another pull or a sign-out may change `currentIndex` before the answer comes;
    // the handlers compare the two.
    const std::uint64_t page = currentIndex;
    // Ends the request's pull view and overlay; the screen, unless a sign-out came since.
    auto replied = [weak = kit::weakOf(this), pull,
                    signOuts = signOuts_]() -> std::shared_ptr<RVHistoryListVC> {
        // Ended first and unconditionally, so the pull view stops spinning even if the screen is
        // gone or the user has signed out.
        endPull(pull);
        auto self = weak.lock();
        if (!self) return nullptr;
        hideLoading(*self);
        // A request sent at count 0 and answered after a sign-out finds count 1 and gets null, so
        // neither its rows nor its error reaches the screen. The overlay has been hidden by then
        // in either case.
        return self->signOuts_ == signOuts ? self : nullptr;
    };
    service->UserScanByCount(
        kPageSize, width, height, page,
        [replied, page](const std::vector<RVProductDetailList>& rows) {
            if (auto self = replied()) self->pageArrived(page, rows);
        },
        [replied, page](const std::optional<std::string>&, const std::optional<std::string>&) {
            if (auto self = replied()) self->pageFailed(page);
        });
}

// Page 1 replaces the list, even with no rows, which is how a reload drops old entries; later
// pages are added at the end.
void RVHistoryListVC::pageArrived(std::uint64_t page, const std::vector<RVProductDetailList>& rows) {
    if (page == 1) {
        historyList = rows;
    } else {
        historyList.insert(historyList.end(), rows.begin(), rows.end());
        // An empty page means the end was reached, so the index steps back and the next pull asks
        // for the same page again instead of running ahead. The comparison leaves the index alone
        // if another load has moved it meanwhile.
        if (rows.empty() && currentIndex == page) currentIndex = page - 1;
    }
    showList();
}

// The null checks matter for the footer, which stays unset when addPullViews finds no table.
void RVHistoryListVC::showList() {
    const bool empty = historyList.empty();
    if (auto shown = tableView.lock()) {
        // Lines under no rows read as a broken list: an empty one shows its text alone.
        shown->setSeparatorStyle(empty ? kit::TableViewCellSeparatorStyle::None
                                       : kit::TableViewCellSeparatorStyle::SingleLine);
        shown->reloadData();
    }
    if (emptyLabel) emptyLabel->setHidden(!empty);
    // An empty list has nothing more to load: no "上拉加载更多" floating under nothing.
    if (footer) footer->setHidden(historyList.empty());
}

// Rows already loaded stay in place. A failed page 3 sets the index back to 2, while a failed page
// 1 leaves it at 1, as pages count from 1.
void RVHistoryListVC::pageFailed(std::uint64_t page) {
    kit::Toast::show("加载失败", view());
    if (page > 1 && currentIndex == page) currentIndex = page - 1;
}

void RVHistoryListVC::logoff() {
    // Raising the count makes the answers of all loads still under way count as outdated; without
    // it, a late page could put the previous user's rows back into the emptied list.
    ++signOuts_;
    currentIndex = 1;
    historyList.clear();
    showList();
}

// With no rows the alert only informs and has no delegate, so its button leads nowhere. Otherwise
// this screen is the delegate and the deletion waits for clickedButtonAtIndex.
void RVHistoryListVC::clearHistoryData() {
    if (historyList.empty()) {
        std::make_shared<kit::AlertView>("温馨提示", "暂无历史记录", std::weak_ptr<kit::AlertViewDelegate>(),
                                         "确定", std::vector<std::string>{})
            ->show();
        return;
    }
    std::make_shared<kit::AlertView>("温馨提示", "是否删除所有浏览记录",
                                     std::weak_ptr<kit::AlertViewDelegate>(kit::sharedOf(this)), "取消",
                                     std::vector<std::string>{"确定"})
        ->show();
}

void RVHistoryListVC::clickedButtonAtIndex(kit::AlertView&, int buttonIndex) {
    // Index 1 is the confirming "确定"; the cancel button comes before it at 0 and changes nothing.
    if (buttonIndex == 1) deleteAll();
}

void RVHistoryListVC::deleteAll() {
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        return;
    }
    showLoadingWithMessage(*this);
    // Held strongly by both callbacks, so the screen is still there to hide the overlay and show
    // the outcome.
    auto self = kit::sharedOf(this);
    service->DeleteFavoriteWithProductID(
        "",
        [self] {
            hideLoading(*self);
            kit::Toast::show("清除成功", self->view(), kit::Toast::kShortDuration);
            // The rows go only once the server has confirmed; after a failure the list stays as it
            // was.
            self->historyList.clear();
            self->showList();
        },
        [self](const std::optional<std::string>&, const std::optional<std::string>&) {
            hideLoading(*self);
            kit::Toast::show("清除失败", self->view());
        });
}

int RVHistoryListVC::numberOfRowsInSection(kit::TableView&, int) {
    return static_cast<int>(historyList.size());
}

std::shared_ptr<kit::TableViewCell> RVHistoryListVC::cellForRowAtIndexPath(kit::TableView& table,
                                                                           const kit::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<RVListPageCell>(
        table.dequeueReusableCellWithIdentifier(RVListPageCell::kReuseIdentifier, indexPath));
    // Falls back to a newly created cell, and then to a plain one, so the table gets a cell in
    // every case.
    if (!cell) cell = RVListPageCell::create();
    if (!cell) return std::make_shared<kit::TableViewCell>();
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A row beyond the list leaves the cell unfilled instead of reading past the end.
    if (row < historyList.size()) {
        // The list's row without the parent-firm badge, the departure dates or the start city.
        fillListPageCell(*cell, historyList[row], {});
        cell->isOrvexProduct(false);
    }
    return cell;
}

void RVHistoryListVC::didSelectRowAtIndexPath(kit::TableView& table, const kit::IndexPath& indexPath) {
    // Clears the selection at once, so the row is not still highlighted when the user comes back.
    table.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < historyList.size()) openProduct(historyList[row]);
}

// Class "41" opens the sale page through its own service; every other class goes to DetailScreen,
// with a flag that is true only for "跟团游". Both receive the page trail, this screen's name
// followed by "->产品页".
void RVHistoryListVC::openProduct(const RVProductDetailList& product) {
    const std::string crumb = GAStr + "->产品页";
    if (product.RavoTravelClassID != "41") {
        // A product without an id is passed on as an empty string here, whereas the sale page's
        // service below receives the optional as it is.
        DetailScreen::open(kit::sharedOf(this), product.ID.value_or(""), product.RavoTravelClassID == "跟团游",
                           crumb, true);
        return;
    }
    auto detailService = std::make_shared<RVProductDetailService>();
    detailService->productId = product.ID;
    auto sale = RVSSProductDetailVC::initWithProductService(detailService);
    // Has to be set before the push, as the tab bar is hidden in the course of it.
    sale->setHidesBottomBarWhenPushed(true);
    sale->GAStr = crumb;
    if (auto navigation = navigationController()) navigation->pushViewController(sale, true);
}

}  // namespace ravo
