#include "orders/RVOrderListVC.h"

#include "api/RVMyHomeService.h"
#include "foundation/NoNetworkAlert.h"
#include "foundation/RVClient.h"
#include "foundation/ViewControllerHUD.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/TableView.h"
#include "kit/TableViewCell.h"

namespace ravo {

namespace {

constexpr std::uint64_t kPageSize = 20;

}  // namespace

RVOrderListVC::RVOrderListVC(std::shared_ptr<RVMyHomeService> service) : service(std::move(service)) {}

void RVOrderListVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    setLeftButtonWithTitle("", nullptr, nullptr, nullptr, nullptr, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->bsBackBarClicked();
    });
    tableView = std::make_shared<kit::TableView>(view()->bounds());
    tableView->setDataSource(std::weak_ptr<kit::TableViewDataSource>(kit::sharedOf(this)));
    view()->addSubview(tableView);
    reloadData();
    loadData();
}

void RVOrderListVC::reloadData() {
    const std::uint64_t state = service ? service->orderState : 0;
    const char* title = state == 1 ? "待付款" : state == 2 ? "我的订单" : "待评价";
    listCondition = state == 1 ? 1 : state == 2 ? 100 : 101;
    setTitle(title);
    if (tableView) tableView->reloadData();
}

void RVOrderListVC::loadData() {
    if (loading_ || !service) return;
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        return;
    }
    loading_ = true;
    showLoadingWithMessage(*this);
    const std::uint64_t page = currentIndex;
    service->OrderListWithStartIndex(
        page, kPageSize, listCondition, "250*250", "",
        [weak = kit::weakOf(this), page](const std::vector<RVOrderList>& orders) {
            auto self = weak.lock();
            if (!self) return;
            self->loading_ = false;
            hideLoading(*self);
            auto list = page == 1 ? std::vector<RVOrderList>{} : self->service->orderList.value_or(
                                                                     std::vector<RVOrderList>{});
            list.insert(list.end(), orders.begin(), orders.end());
            self->service->orderList = std::move(list);
            if (self->tableView) self->tableView->reloadData();
        },
        [weak = kit::weakOf(this)](const std::optional<std::string>&, const std::optional<std::string>&) {
            auto self = weak.lock();
            if (!self) return;
            self->loading_ = false;
            hideLoading(*self);
        });
}

void RVOrderListVC::bsBackBarClicked() {
    auto navigation = navigationController();
    if (isOrderState && navigation) {
        navigation->popToRootViewController(true);
        return;
    }
    RVBaseVC::bsBackBarClicked();
}

int RVOrderListVC::numberOfRowsInSection(kit::TableView&, int) {
    return service && service->orderList ? static_cast<int>(service->orderList->size()) : 0;
}

std::shared_ptr<kit::TableViewCell> RVOrderListVC::cellForRowAtIndexPath(kit::TableView&,
                                                                         const kit::IndexPath& indexPath) {
    auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Subtitle);
    const auto& orders = *service->orderList;
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < orders.size()) {
        cell->textLabel()->setText(orders[row].ProductName.value_or(""));
        cell->detailTextLabel()->setText(orders[row].OrderType.value_or(""));
    }
    return cell;
}

}  // namespace ravo
