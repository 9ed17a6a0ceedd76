/*
 * Lists fixed cancellation reasons and takes the user from a tap to a sent cancellation in two
 * steps. The tap stores the reason's code and opens a confirmation; its confirm button leads to
 * postCancelOrder, which sends the code with the order's id. When the request succeeds a second
 * alert opens, and its button removes the order from the shared list and pops back. Both alerts
 * report to clickedButtonAtIndex, which tells them apart by tag.
 */
#include "orders/RVCanCelOrderVC.h"

#include <algorithm>

#include "api/RVClient.h"
#include "api/RVHttpResponse.h"
#include "api/RVMyHomeService.h"
#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "kit/AlertView.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "orders/OrderAlerts.h"
#include "orders/OrderNibs.h"
#include "orders/RVOrderListVC.h"
#include "parts/NoNetworkAlert.h"
#include "parts/ViewControllerHUD.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVCanCelOrderVC";

struct Reason {
    const char* code;
    const char* text;
};
// The order here is the table order, and code and text sit together so that a row cannot show one
// reason and send another.
constexpr Reason kReasons[] = {
    {"A", "临时有事"}, {"B", "时间或者行程未定"}, {"C", "交通不符"},       {"D", "行程不符"},
    {"E", "发票原因"}, {"F", "客服原因"},         {"G", "假期原因"},       {"H", "已在别家预订"},
    {"I", "酒店不符"}, {"J", "价格过高"},         {"K", "付款方式不方便"}, {"L", "其他"},
};

}  // namespace

RVCanCelOrderVC::RVCanCelOrderVC(std::shared_ptr<RVMyHomeService> service)
    : OrderScreen(std::string(kNibName)), service(std::move(service)) {}

void RVCanCelOrderVC::registerNib() {
    // The interface file: the reason table filling the screen.
    kit::Nib::registerNib(kNibName, [](const std::shared_ptr<kit::Object>& owner) {
        return tableScreenNib<RVCanCelOrderVC>(owner, ColorRGBWithString("#f5f5f5"));
    });
}

void RVCanCelOrderVC::viewDidLoad() {
    OrderScreen::viewDidLoad();
    setTitle("取消订单");
    // One loop fills both lists, so an index means the same reason in each: row 2 shows 交通不符 and
    // sends C. They are filled before reloadData because the row count comes from dataShowArr.
    for (const Reason& reason : kReasons) {
        dataArr.emplace_back(reason.code);
        dataShowArr.emplace_back(reason.text);
    }
    if (auto table = tableView.lock()) {
        table->setRowHeight(48);
        table->reloadData();
    }
}

int RVCanCelOrderVC::numberOfRowsInSection(kit::TableView&, int) {
    return static_cast<int>(dataShowArr.size());
}

std::shared_ptr<kit::TableViewCell> RVCanCelOrderVC::cellForRowAtIndexPath(kit::TableView&,
                                                                           const kit::IndexPath& indexPath) {
    auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, std::string());
    const auto row = static_cast<std::uint64_t>(indexPath.row);
    cell->imageView()->setImage(gfx::Image::named(row == nSelect ? "YES.png" : "NO.png"));
    cell->textLabel()->setText(row < dataShowArr.size() ? dataShowArr[row] : std::string());
    cell->textLabel()->setFont(gfx::Font::systemFont(16));
    cell->textLabel()->setHighlightedTextColor(gfx::Color::black());
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setBackgroundView(std::make_shared<kit::ImageView>(gfx::Image::named("bg_42.png")));
    cell->setSelectedBackgroundView(std::make_shared<kit::ImageView>(gfx::Image::named("bg_sel_42.png")));
    return cell;
}

void RVCanCelOrderVC::didSelectRowAtIndexPath(kit::TableView& table, const kit::IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    // A negative row would turn into a huge number here and fail the same bounds check.
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= dataArr.size()) return;
    // A cancellation cannot be taken back: one tap only chooses the reason, the user confirms.
    chosenReason_ = dataArr[row];
    auto confirm = std::make_shared<kit::AlertView>("", "确定取消订单吗？",
                                                    std::weak_ptr<kit::AlertViewDelegate>(kit::sharedOf(this)), "取消",
                                                    std::vector<std::string>{"确定"});
    // The tag marks this alert as the question; without it a click would be handled as the success
    // alert's and drop the order from the list with nothing sent.
    confirm->setTag(kConfirmTag);
    confirm->show();
}

void RVCanCelOrderVC::postCancelOrder(const std::string& reason) {
    // Checked before the overlay goes up, since this early return would leave nothing to take it
    // down.
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        return;
    }
    showLoadingWithMessage(*this);
    const std::string orderId =
        service->orderDetail ? service->orderDetail->OrderID.value_or("") : std::string();
    // The callbacks hold the screen strongly, so it still exists when the answer arrives and
    // hideLoading dereferences it; the alert gets just a weak delegate.
    auto self = kit::sharedOf(this);
    service->PostCancelOrderID(
        orderId, reason,
        [self] {
            // The overlay stays under the alert until the screen goes.
            showAlert("", "成功取消订单", "我知道了", std::weak_ptr<kit::AlertViewDelegate>(self));
        },
        [self](const std::optional<std::string>&, const std::optional<std::string>& message) {
            hideLoading(*self);
            showTip(failureText(message));
        });
}

void RVCanCelOrderVC::clickedButtonAtIndex(kit::AlertView& alertView, int buttonIndex) {
    if (alertView.tag() == kConfirmTag) {
        if (buttonIndex != alertView.cancelButtonIndex()) postCancelOrder(chosenReason_);
        return;
    }
    if (service->orderList && service->order) {
        // The id is copied out first, so the comparison does not read from service->order while
        // rows are being erased.
        const auto cancelled = service->order->OrderID;
        std::erase_if(*service->orderList, [&](const RVOrderList& row) { return row.OrderID == cancelled; });
    }
    auto navigation = navigationController();
    if (!navigation) return;
    auto list = RVOrderListVC::lowestIn(*navigation);
    if (!list) return;
    // Reloaded after the erase, so the table counts its rows again with the order gone.
    if (auto table = list->tableView.lock()) table->reloadData();
    navigation->popToViewController(list, true);
}

}  // namespace ravo
