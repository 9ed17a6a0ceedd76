/*
 * Fetches a user's orders page by page and shows them as table rows that live in the service, so
 * the detail screen opened by a tap works on the same object. reloadData turns the service's
 * orderState into the title and ListCondition; loadData and the pull views then meet in
 * requestPage, whose reply runs through pageArrived or pageFailed into endRequest. Set orderState
 * before reloadData and call reloadData before loadData, because the request carries the
 * ListCondition found at that moment. isLoading holds the screen to one request at a time, and
 * currentIndex moves with a pull and steps back when a later page brings nothing.
 */
#include "orders/RVOrderListVC.h"

#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "foundation/ColorHelpers.h"
#include "foundation/EventHooks.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/Nib.h"
#include "kit/RefreshFooterView.h"
#include "kit/RefreshHeaderView.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "model/RVOrderList.h"
#include "orders/OrderNibs.h"
#include "orders/RVOrderDetailVC.h"
#include "orders/RVOrderListCell.h"
#include "parts/NavigationStack.h"
#include "parts/NoNetworkAlert.h"
#include "parts/RVLoadingFailedView.h"
#include "parts/ViewControllerHUD.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVOrderListVC";
constexpr std::uint64_t kPageSize = 20;

struct ListState {
    const char* title;
    std::uint64_t condition;
};

// The condition is the number sent with a page request, and it differs from orderState: 1 stays 1,
// 2 becomes 100, and any other value, 0 included, gives 101.
ListState stateOf(std::uint64_t orderState) {
    if (orderState == 1) return {"待付款", 1};
    if (orderState == 2) return {"我的订单", 100};
    return {"待评价", 101};
}

// A request started by loadData has no pull view, and a pull view may be gone before its reply; in
// both cases the lock fails and nothing is ended.
void endPull(const std::weak_ptr<kit::RefreshView>& pull) {
    if (auto view = pull.lock()) view->endRefreshing();
}

}  // namespace

RVOrderListVC::RVOrderListVC(std::shared_ptr<RVMyHomeService> service)
    : OrderScreen(std::string(kNibName)), service(std::move(service)) {}

void RVOrderListVC::registerNib() {
    kit::Nib::registerNib(kNibName, [](const std::shared_ptr<kit::Object>& owner) {
        return tableScreenNib<RVOrderListVC>(owner, ColorRGBWithString("#f5f5f5"));
    });
}

std::shared_ptr<RVOrderListVC> RVOrderListVC::topmostIn(const kit::NavigationController& navigation) {
    return lastOnStack<RVOrderListVC>(navigation);
}

// Sends no request itself: viewDidLoad asks for page 1 once the view loads.
std::shared_ptr<RVOrderListVC> RVOrderListVC::afterPayment(std::uint64_t orderState) {
    auto service = std::make_shared<RVMyHomeService>();
    service->orderState = orderState;
    auto list = std::make_shared<RVOrderListVC>(service);
    list->setIsOrderState(true);
    list->reloadData();
    return list;
}

void RVOrderListVC::showAllAfterPayment(kit::NavigationController& navigation, bool byState) {
    auto list = topmostIn(navigation);
    if (!list) {
        navigation.pushViewController(afterPayment(2), true);
        return;
    }
    list->service->orderState = 2;
    // A false byState leaves the flag as it was, so a list already set to return to the root still
    // does.
    if (byState) list->setIsOrderState(true);
    // Emptied before the redraw, so the rows of the earlier state are gone while page 1 is on its
    // way.
    list->service->orderList = std::vector<RVOrderList>{};
    list->currentIndex = 1;
    list->reloadData();
    list->loadData();
    navigation.popToViewController(list, true);
}

std::shared_ptr<RVOrderListVC> RVOrderListVC::lowestIn(const kit::NavigationController& navigation) {
    for (const auto& screen : navigation.viewControllers()) {
        if (auto list = std::dynamic_pointer_cast<RVOrderListVC>(screen)) return list;
    }
    return nullptr;
}

void RVOrderListVC::viewDidLoad() {
    OrderScreen::viewDidLoad();
    sendViewNameWithName(GAStr);
    // ListCondition starts at 0, so reloadData has to set it before the first request goes out.
    // The empty-list label does not exist yet and gets its text where it is built below.
    reloadData();
    loadData();
    if (auto table = tableView.lock()) {
        table->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
        table->registerCellFactory(RVOrderListCell::kReuseIdentifier,
                                   [] { return RVOrderListCell::create(); });
        header = std::make_shared<kit::RefreshHeaderView>();
        header->setScrollView(table);
        // The screen owns the pull views and they own their blocks, so a strong capture would form
        // a cycle that keeps them all alive.
        header->beginRefreshingBlock = [weak = kit::weakOf(this)](kit::RefreshView& pull) {
            if (auto self = weak.lock()) self->pulled(pull, false);
        };
        footer = std::make_shared<kit::RefreshFooterView>();
        footer->setScrollView(table);
        footer->beginRefreshingBlock = [weak = kit::weakOf(this)](kit::RefreshView& pull) {
            if (auto self = weak.lock()) self->pulled(pull, true);
        };
    }
    label = std::make_shared<kit::Label>(kit::Rect(0, 100, kit::Screen::applicationFrame().width(), 30));
    label->setBackgroundColor(gfx::Color::clear());
    label->setFont(gfx::Font::named("TrebuchetMS-Bold", 20));
    label->setTextColor(ColorRGBWithString("#999999"));
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setText("暂无" + title() + "的数据");
    label->setHidden(true);
    view()->addSubview(label);
}

void RVOrderListVC::viewWillAppear(bool animated) {
    OrderScreen::viewWillAppear(animated);
    updateBackControl();
}

// Writing IsOrderState directly would leave the old back control in place until viewWillAppear
// runs; this setter rebuilds it at once.
void RVOrderListVC::setIsOrderState(bool isOrderState) {
    IsOrderState = isOrderState;
    updateBackControl();
}

void RVOrderListVC::updateBackControl() {
    if (!IsOrderState) {
        navigationItem()->setLeftBarButtonItem(nullptr);
        return;
    }
    setLeftButtonWithTitle("", nullptr, nullptr, nullptr, nullptr, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->bsBackBarClicked();
    });
}

void RVOrderListVC::bsBackBarClicked() {
    auto navigation = navigationController();
    if (!navigation) return;
    if (IsOrderState) {
        navigation->popToRootViewController(true);
    } else {
        navigation->popViewController(true);
    }
}

void RVOrderListVC::reloadData() {
    // The title goes in before updateEmptyLabel, which builds its text from title(): orderState 2
    // gives "暂无我的订单的数据".
    const ListState state = stateOf(service->orderState);
    setTitle(state.title);
    ListCondition = state.condition;
    updateEmptyLabel();
    if (auto table = tableView.lock()) table->reloadData();
}

void RVOrderListVC::updateEmptyLabel() {
    if (!label) return;
    label->setText("暂无" + title() + "的数据");
}

void RVOrderListVC::loadData() {
    requestPage(currentIndex);
}

bool RVOrderListVC::requestPage(std::uint64_t page) {
    if (isLoading) return false;
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        return false;
    }
    // Raised before the request is made, so that endRequest lowers it afterwards even if a reply
    // comes back during the call.
    isLoading = true;
    showLoadingWithMessage(*this);
    // The callbacks hold the screen strongly, so it outlives the request. They carry the page
    // asked for because currentIndex may have been reset meanwhile, as showAllAfterPayment does.
    auto self = kit::sharedOf(this);
    service->OrderListWithStartIndex(
        page, kPageSize, ListCondition, "250*250", "0",
        [self, page](const std::vector<RVOrderList>& rows) { self->pageArrived(page, rows); },
        [self, page](const std::optional<std::string>&, const std::optional<std::string>&) {
            self->pageFailed(page);
        });
    return true;
}

// Page 1 replaces the list and later pages are appended. With 45 orders, page 3 adds the last 5
// and currentIndex stays 3; the next pull asks for page 4, gets no rows and sets currentIndex back
// to 3, so further pulls ask for page 4 again instead of running ahead.
void RVOrderListVC::pageArrived(std::uint64_t page, const std::vector<RVOrderList>& rows) {
    if (page == 1 || !service->orderList) {
        service->orderList = rows;
    } else {
        service->orderList->insert(service->orderList->end(), rows.begin(), rows.end());
    }
    if (page > 1 && rows.empty()) currentIndex = page - 1;
    endRequest(true);
}

void RVOrderListVC::pageFailed(std::uint64_t page) {
    if (page > 1) currentIndex = page - 1;
    endRequest(false);
    showLoadFailedWithBlock(*this, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->loadData();
    });
}

void RVOrderListVC::endRequest(bool answered) {
    isLoading = false;
    // Only an answer with no orders says there are none; a failure says nothing of the kind.
    if (label) label->setHidden(!answered || (service->orderList && !service->orderList->empty()));
    // The pull is forgotten once ended, so a later request from loadData does not end a pull that
    // did not start it.
    endPull(refreshView);
    refreshView.reset();
    hideLoading(*this);
    if (auto table = tableView.lock()) table->reloadData();
}

void RVOrderListVC::pulled(kit::RefreshView& pull, bool nextPage) {
    // A pull while a page is on its way neither asks nor moves the page number.
    if (isLoading) {
        pull.endRefreshing();
        return;
    }
    if (label) label->setHidden(true);
    // With currentIndex at 2, a pull up asks for page 3 and a pull down for page 1. The rows stay
    // listed until the reply.
    const std::uint64_t page = nextPage ? currentIndex + 1 : 1;
    const std::uint64_t previous = currentIndex;
    currentIndex = page;
    // Stored before the request, since endRequest finds the pull to end through it.
    refreshView = kit::weakOf(&pull);
    if (!requestPage(page)) {
        // Offline: nothing will answer this pull.
        currentIndex = previous;
        refreshView.reset();
        pull.endRefreshing();
    }
}

int RVOrderListVC::numberOfRowsInSection(kit::TableView&, int) {
    return service->orderList ? static_cast<int>(service->orderList->size()) : 0;
}

std::shared_ptr<kit::TableViewCell> RVOrderListVC::cellForRowAtIndexPath(kit::TableView& table,
                                                                         const kit::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<RVOrderListCell>(
        table.dequeueReusableCellWithIdentifier(RVOrderListCell::kReuseIdentifier, indexPath));
    if (!cell) cell = RVOrderListCell::create();
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // A row past the end of the list gets a cell that is not filled, in place of a read out of
    // range.
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (service->orderList && row < service->orderList->size())
        cell->setDataSource((*service->orderList)[row]);
    return cell;
}

std::optional<double> RVOrderListVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
    return RVOrderListCell::kRowHeight;
}

void RVOrderListVC::didSelectRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (!service->orderList || row >= service->orderList->size()) return;
    // Set before the detail screen is built, because that screen is handed the service and no row
    // number.
    service->order = (*service->orderList)[row];
    auto detail = std::make_shared<RVOrderDetailVC>(service);
    detail->GAStr = GAStr + "->订单详情";
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

}  // namespace ravo
