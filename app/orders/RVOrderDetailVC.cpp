/*
 * Shows one order as a four-section table and starts the action its button names. loadData fetches
 * the detail into the shared service and turns it into detaillList; the table methods then map
 * sections and rows onto that list, and the cells read the flags from the service. A tap comes
 * back as a button title, which buttonTapped turns into a new screen, the traveller pages or
 * payment. The screen loads once when its view is made and again on each later appearance or
 * return to the app, so the rows follow the latest successful answer.
 */
#include "orders/RVOrderDetailVC.h"

#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "api/RVProductDetailService.h"
#include "detail/DetailScreen.h"
#include "foundation/ColorHelpers.h"
#include "foundation/Conversion.h"
#include "foundation/EventHooks.h"
#include "foundation/FenAmount.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "orders/RVCanCelOrderVC.h"
#include "orders/RVOrderCommentVC.h"
#include "orders/RVOrderDetailCell.h"
#include "orders/RVProductOrderCell.h"
#include "orders/RVStepFollow.h"
#include "parts/AppReturn.h"
#include "parts/CallAction.h"
#include "parts/NoNetworkAlert.h"
#include "parts/ViewControllerHUD.h"
#include "sale/RVSSProductDetailVC.h"
#include "sys/NumberScan.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVOrderDetailVC";
// Both heading sections, 0 and 2, share this identifier, so a recycled heading can serve either
// and has its text set again each time.
constexpr const char* kHeadingIdentifier = "CellIdentity122";
// Must match the step view made in viewDidLoad: top 8 plus height 23 is 31. The table starts 6
// points below it.
constexpr double kBarBottom = 31;
constexpr double kCallHeight = 40;
// Sections: contact heading, contact rows, order heading, order rows (the product row third).
constexpr int kOrderRows = 3;
// Row 2 of section 3 stands for index 4 of detaillList, the "线路名称" text. RVProductOrderCell takes
// its place and reads the name from the detail instead.
constexpr int kProductRow = 2;

// The interface file: the table between the progress bar and the call button.
kit::Nib::Objects buildScreen(const std::shared_ptr<kit::Object>& owner) {
    const kit::Rect frame = kit::Screen::applicationFrame();
    // With a frame 460 high this gives 416: the table runs from 37 to 360 and the button from 368
    // to 408, leaving 8 points above and below the button.
    const double height = frame.height() - 44;
    auto root = std::make_shared<kit::View>(kit::Rect(0, 0, frame.width(), height));
    root->setBackgroundColor(ColorRGBWithString("#f5f5f5"));
    auto table = std::make_shared<kit::TableView>(
        kit::Rect(0, kBarBottom + 6, frame.width(), height - kBarBottom - 6 - kCallHeight - 16),
        kit::TableViewStyle::Plain);
    table->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth | kit::AutoresizingMask::FlexibleHeight);
    table->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    root->addSubview(table);
    auto call = std::make_shared<kit::Button>(
        kit::Rect(15, height - kCallHeight - 8, frame.width() - 30, kCallHeight), kit::ButtonType::Custom);
    call->setAutoresizingMask(kit::AutoresizingMask::FlexibleTopMargin |
                              kit::AutoresizingMask::FlexibleWidth);
    call->setTitle("联系客服", kit::ControlState::Normal);
    call->setTitleColor(gfx::Color::whiteColor(), kit::ControlState::Normal);
    call->titleLabel()->setFont(gfx::Font::boldSystemFont(16));
    root->addSubview(call);
    // The outlets and handlers are connected only when the owner is this screen; otherwise the
    // views are built without them. The table and the button get weak references, so neither keeps
    // the screen alive.
    if (auto screen = std::dynamic_pointer_cast<RVOrderDetailVC>(owner)) {
        screen->tableView = table;
        screen->PhoneButton = call;
        table->setDataSource(std::weak_ptr<kit::TableViewDataSource>(screen));
        table->setDelegate(std::weak_ptr<kit::TableViewDelegate>(screen));
        call->addTarget(kit::ControlEvent::TouchUpInside, [weak = std::weak_ptr(screen)] {
            if (auto self = weak.lock()) self->ClickCallButton();
        });
    }
    return kit::Nib::Objects{root};
}

// Parses the decimal text and formats it again, so both amounts in the rows look alike whatever
// form they arrive in.
std::string amountText(const std::string& decimal) {
    return "￥" + yuanText(fenFromText(decimal));
}

}  // namespace

// The service must not be null, as loadData and the actions use it without a test. It is shared
// with the screens opened from here, which find the order and its detail in it.
RVOrderDetailVC::RVOrderDetailVC(std::shared_ptr<RVMyHomeService> service)
    : OrderScreen(std::string(kNibName)), service(std::move(service)) {}

void RVOrderDetailVC::registerNib() {
    kit::Nib::registerNib(kNibName, buildScreen);
}

// The order of the texts is a contact with the table: the first two fill section 1, and the rest
// fill section 3 from row 0. Inserting a text before index 5 would move the code, status or
// product row away from the row numbers that the cell and kProductRow rely on.
std::vector<std::string> RVOrderDetailVC::rowTexts(const RVOrderDetail& detail, const std::string& orderTotal) {
    std::vector<std::string> texts = {"联系人:" + shown(detail.OrderUserName),
                                      "手机号:" + shown(detail.OrderPhone),
                                      "订单编号:" + shown(detail.OrderCode),
                                      "订单状态:" + shown(detail.OrderStatus),
                                      "线路名称:" + shown(detail.ProductName),
                                      "出发城市:" + shown(detail.StartCity),
                                      "出发时间:" + shown(detail.GoDate),
                                      "出游人数：" + shown(detail.Person) + "成人      " + shown(detail.Child) + "儿童"};
    // "PrepayMent" is what is still owed (nothing once paid): it is labelled so, and the order's
    // amount comes from its total.
    if (!orderTotal.empty()) texts.push_back("订单金额：" + amountText(orderTotal));
    // Always the last text, with or without the total before it: the list has 10 entries when the
    // total is known and 9 when it is not.
    texts.push_back("待付金额：" + amountText(detail.PrepayMent.value_or("")));
    return texts;
}

void RVOrderDetailVC::viewDidLoad() {
    OrderScreen::viewDidLoad();
    // Has to exist before loadData, whose success callback sets the step on it. The tag 2 below
    // stands until the order's own process arrives.
    stepView = std::make_shared<RVStepFollow>(kit::Rect(0, 8, kit::Screen::applicationFrame().width(), 23));
    view()->addSubview(stepView);
    setTitle("订单详情");
    stepView->setIndexTag(2);
    loadData();
    // The token is a member of the screen, so the callback holds the screen weakly; a strong
    // capture could keep the two alive together.
    returnObserver_ = whenAppReturnsWhileShown(*this, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->loadData();
    });
    if (auto table = tableView.lock()) table->setBackgroundColor(gfx::Color::clear());
    sendViewNameWithName(GAStr);
    if (PhoneButton) PhoneButton->setBackgroundColor(ColorRGBWithString("#ff6600"));
}

void RVOrderDetailVC::viewWillAppear(bool animated) {
    OrderScreen::viewWillAppear(animated);
    // viewDidLoad has already asked for the detail before the first appearance. The flag avoids a
    // second request then and lets later appearances reload, for example on coming back from a
    // cancel or pay screen.
    if (shownBefore_) loadData();
    shownBefore_ = true;
}

void RVOrderDetailVC::loadData() {
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        return;
    }
    showLoadingWithMessage(*this);
    // Without an order the id is empty, and the request is still sent; its outcome arrives through
    // the same two callbacks.
    const std::string orderId = service->order ? service->order->OrderID.value_or("") : std::string();
    // The callbacks hold the screen strongly, so it stays alive until the request is answered even
    // if it has been popped. The retry action further down holds it weakly, as it may wait for as
    // long as the overlay is up.
    auto self = kit::sharedOf(this);
    service->getOrderDetailWithOrderID(
        orderId,
        [self](const RVOrderDetail& detail) {
            // The detail and the texts must both be stored before reloadData: the row count comes
            // from detaillList, while the buttons and the product row read service->orderDetail.
            self->service->orderDetail = detail;
            self->detaillList =
                rowTexts(detail, self->service->order ? self->service->order->OrderTotal : std::string());
            self->stepView->setIndexTag(
                static_cast<std::uint64_t>(sys::integerValue(detail.OrderProcess.value_or(""))));
            hideLoading(*self);
            if (auto table = self->tableView.lock()) table->reloadData();
        },
        [self](const std::optional<std::string>&, const std::optional<std::string>&) {
            // Only the success path changes detaillList and the stored detail, so a failed reload
            // keeps the rows of the last good answer behind the retry overlay.
            hideLoading(*self);
            showLoadFailedWithBlock(*self, [weak = std::weak_ptr(self)] {
                if (auto screen = weak.lock()) screen->loadData();
            });
        });
}

int RVOrderDetailVC::numberOfSectionsInTableView(kit::TableView&) {
    // No sections until the first detail arrives, which also keeps numberOfRowsInSection from
    // subtracting 2 from an empty list.
    return detaillList.empty() ? 0 : 4;
}

int RVOrderDetailVC::numberOfRowsInSection(kit::TableView&, int section) {
    switch (section) {
        case 1:
            return 2;
        case kOrderRows:
            // The two contact texts belong to section 1: 9 texts give 7 rows here, 10 give 8.
            return static_cast<int>(detaillList.size()) - 2;
        default:
            return 1;
    }
}

std::shared_ptr<kit::TableViewCell> RVOrderDetailVC::cellForRowAtIndexPath(kit::TableView& table,
                                                                           const kit::IndexPath& indexPath) {
    if (indexPath.section == 0 || indexPath.section == 2) {
        auto cell = table.dequeueReusableCellWithIdentifier(kHeadingIdentifier);
        if (!cell)
            cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, kHeadingIdentifier);
        cell->textLabel()->setText(indexPath.section == 0 ? "联系人信息" : "订单信息");
        cell->textLabel()->setTextAlignment(gfx::TextAlignment::Center);
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(gfx::Color::clear());
        return cell;
    }
    if (indexPath.section == kOrderRows && indexPath.row == kProductRow) {
        auto cell = std::dynamic_pointer_cast<RVProductOrderCell>(
            table.dequeueReusableCellWithIdentifier(RVProductOrderCell::kReuseIdentifier));
        if (!cell) cell = RVProductOrderCell::create();
        const auto& detail = service->orderDetail;
        cell->setDatasoureName(detail ? detail->ProductName.value_or("") : std::string(), false);
        return cell;
    }
    // A recycled cell may have shown another row, so the selection style, arrow, text and button
    // are set again on each pass.
    auto cell = std::dynamic_pointer_cast<RVOrderDetailCell>(
        table.dequeueReusableCellWithIdentifier(RVOrderDetailCell::kReuseIdentifier));
    if (!cell) cell = RVOrderDetailCell::create();
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    if (cell->seachMoreImageView) cell->seachMoreImageView->setHidden(true);
    // Section 1 uses the row as the index; section 3 skips the two contact texts, so its row 0 is
    // index 2 and its row 3 is index 5.
    const std::size_t index = indexPath.section == 1 ? static_cast<std::size_t>(indexPath.row)
                                                     : static_cast<std::size_t>(indexPath.row) + 2;
    const std::string text = index < detaillList.size() ? detaillList[index] : std::string();
    cell->setDataSourceWithTextString(
        text,
        [weak = kit::weakOf(this)](const std::string& title) {
            if (auto self = weak.lock()) self->buttonTapped(title);
        },
        service, indexPath);
    return cell;
}

void RVOrderDetailVC::didSelectRowAtIndexPath(kit::TableView& table, const kit::IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section == kOrderRows && indexPath.row == kProductRow) openProduct();
}

// Extends this screen's GAStr with the page name, so a GAStr of "A" and the page "取消订单" give
// "A->取消订单". It is set before the push, so the new screen has it by the time its view loads.
void RVOrderDetailVC::push(const std::shared_ptr<RVBaseVC>& screen, const std::string& page) {
    screen->GAStr = GAStr + "->" + page;
    sendViewNameWithName(screen->GAStr);
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

// The titles are the link between cell and screen: they must equal, character for character, those
// RVOrderDetailCell puts on the button. A title that matches none of them does nothing.
void RVOrderDetailVC::buttonTapped(const std::string& title) {
    if (title == "点评") {
        push(std::make_shared<RVOrderCommentVC>(service), "订单评论");
    } else if (title == "取消订单") {
        push(std::make_shared<RVCanCelOrderVC>(service), "取消订单");
    } else if (title == "完善信息") {
        completeTravellers();
    } else if (title == "立即支付") {
        payOrder();
    }
}

void RVOrderDetailVC::openProduct() {
    if (!service->orderDetail) return;
    const RVOrderDetail& detail = *service->orderDetail;
    auto navigation = navigationController();
    if (!navigation) return;
    // The class chooses the product screen: "41" opens the special-sale page, and all others go to
    // DetailScreen. For "15", "16" and "29" the flag passed there is false; for the rest, an
    // absent class included, it is true.
    const std::string travelClass = detail.RavoTravelClassID.value_or("");
    if (travelClass == "41") {
        auto productService = std::make_shared<RVProductDetailService>();
        productService->productId = detail.ProductID;
        auto screen = std::make_shared<RVSSProductDetailVC>(productService);
        screen->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(screen, true);
        return;
    }
    const bool freeTour = travelClass == "15" || travelClass == "16" || travelClass == "29";
    DetailScreen::open(kit::sharedOf(this), detail.ProductID.value_or(""), !freeTour, GAStr + "->产品页");
}

void RVOrderDetailVC::ClickCallButton() {
    showCallSheet();
}

}  // namespace ravo
