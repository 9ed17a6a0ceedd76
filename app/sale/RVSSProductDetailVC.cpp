/*
 * Shows one special-sale product: a header, the departure row, the reason text and a row for each
 * product module, above a bar for calling or booking. viewDidLoad starts the load, and the table
 * and bar stay hidden until it succeeds. Rows, taps, sharing and the favourite mark all read the
 * product from the shared pdservice, which is also handed to the date and module web screens. A
 * departure chosen there comes back as pdservice->travels and is drawn when this screen appears
 * again. Both the booking button and the departure row pass lineOnSale before the date screen
 * opens.
 */
#include "sale/RVSSProductDetailVC.h"

#include <nlohmann/json.hpp>

#include "api/RVClient.h"
#include "api/RVProductDetailService.h"
#include "booking/RVProdcutWebVC.h"
#include "foundation/ColorHelpers.h"
#include "foundation/DateTexts.h"
#include "foundation/EventHooks.h"
#include "foundation/JsonRead.h"
#include "foundation/Settings.h"
#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/ImageCache.h"
#include "kit/ImageLoader.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "kit/Toast.h"
#include "parts/CallAction.h"
#include "parts/NoNetworkAlert.h"
#include "parts/PlainAlert.h"
#include "parts/ViewControllerHUD.h"
#include "sale/CellNib.h"
#include "sale/RVProductDetailCell.h"
#include "sale/RVSSDetailDateVC.h"
#include "sale/RVSSProductheaderCell.h"
#include "sale/RVSSResonCell.h"
#include "sale/RowParts.h"
#include "sale/ScreenNib.h"
#include "sale/SignInGate.h"
#include "sale/StartTimeCell.h"
#include "sys/Format.h"
#include "sys/NumberScan.h"

namespace ravo {

namespace {

// Given to both makeTableRoot and addCallBookBar, so the table's layout and the bar agree on one
// height.
constexpr double kBarHeight = 49;
constexpr const char* kModuleIdentifier = "UITableViewCell";

// A module without the field yields empty text, so titles and links can still be built from it.
std::string moduleText(const nlohmann::json& module, const char* key) {
    return textField(module, key).value_or("");
}

}  // namespace

// pdservice is used without a null check from loadData on, so the service passed in must not be
// null.
RVSSProductDetailVC::RVSSProductDetailVC(std::shared_ptr<RVProductDetailService> service)
    : pdservice(std::move(service)) {}

std::shared_ptr<RVSSProductDetailVC> RVSSProductDetailVC::initWithProductService(
    std::shared_ptr<RVProductDetailService> service) {
    return std::make_shared<RVSSProductDetailVC>(std::move(service));
}

void RVSSProductDetailVC::registerNib() {
    // The weak members are set while the local pointers still hold the views; afterwards the
    // returned root must keep them alive. An owner of another type gets the same views, but
    // unwired.
    kit::Nib::registerNib("RVSSProductDetailVC", [](const std::shared_ptr<kit::Object>& owner) {
        auto [root, table] = makeTableRoot(kBarHeight, ColorRGBWithString("#f5f5f5"));
        auto [bar, call, book] = addCallBookBar(*root, kBarHeight);
        if (auto screen = std::dynamic_pointer_cast<RVSSProductDetailVC>(owner)) {
            screen->tableView = table;
            screen->bottomView = bar;
            screen->phoneButton = call;
            screen->yudingButton = book;
            wireTable(*table, screen);
            // The screen holds the booking button strongly, so a strong capture in that button's
            // action would form a cycle and neither would be released.
            auto weak = std::weak_ptr(screen);
            call->addTarget(kit::ControlEvent::TouchUpInside, [weak] {
                if (auto self = weak.lock()) self->ClickCallPhoneButton();
            });
            book->addTarget(kit::ControlEvent::TouchUpInside, [weak] {
                if (auto self = weak.lock()) self->ClickAddOrderButton();
            });
        }
        return kit::Nib::Objects{root};
    });
}

void RVSSProductDetailVC::viewDidLoad() {
    PageViewVC::viewDidLoad();
    setTitle("特卖会");
    // Hidden before loadData runs, so nothing can be booked or called from the bar until a product
    // has arrived.
    if (auto bar = bottomView.lock()) bar->setHidden(true);
    // The two buttons share the width equally: on a screen 320 wide each gets 160, and the booking
    // button starts at x = 160. The call button keeps its own x.
    const double half = kit::Screen::bounds().width() / 2;
    if (auto call = phoneButton.lock()) {
        const kit::Rect frame = call->frame();
        call->setFrame(kit::Rect(frame.x(), frame.y(), half, frame.height()));
        call->setBackgroundColor(ColorRGBWithString("#3ba5cc"));
    }
    if (yudingButton) {
        const kit::Rect frame = yudingButton->frame();
        yudingButton->setFrame(kit::Rect(half, frame.y(), half, frame.height()));
    }
    loadData();
    setRightButtonWithTitle("", gfx::Image::named("btn_share.png"), nullptr, nullptr, nullptr,
                            [weak = kit::weakOf(this)] {
                                if (auto self = weak.lock()) self->ClickShareButton();
                            });
}

void RVSSProductDetailVC::viewDidAppear(bool animated) {
    PageViewVC::viewDidAppear(animated);
    sendViewNameWithName(title());
    // A departure chosen on the date screen shows on return.
    if (auto table = tableView.lock()) table->reloadData();
}

void RVSSProductDetailVC::loadData() {
    auto table = tableView.lock();
    // Hiding comes before the network check, so without a connection the alert stands over an
    // empty screen; this method then returns without scheduling another try.
    if (table) table->setHidden(true);
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        return;
    }
    showLoadingWithMessage(*this);
    const kit::Size size = view()->frame().size;
    // The reply may come after the screen was left. Both callbacks lock this pointer first and do
    // nothing once the screen is gone.
    auto weak = kit::weakOf(this);
    // The view's size is sent as whole numbers in text, so a width of 320.0 goes out as "320". The
    // success callback receives no product; the reloaded rows take it from pdservice.
    pdservice->TemaiProductWithImageWidth(
        sys::format("%0.f", size.width), sys::format("%0.f", size.height),
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            hideLoading(*self);
            if (auto shown = self->tableView.lock()) {
                shown->reloadData();
                shown->setHidden(false);
            }
            if (auto bar = self->bottomView.lock()) bar->setHidden(false);
        },
        [weak](const std::optional<std::string>&, const std::optional<std::string>&) {
            auto self = weak.lock();
            if (!self) return;
            hideLoading(*self);
            if (auto shown = self->tableView.lock()) shown->setHidden(true);
            kit::Toast::show("获取失败", self->view());
            if (auto bar = self->bottomView.lock()) bar->setHidden(true);
        });
}

// Zero until a product is loaded, which leaves just the three fixed sections.
std::size_t RVSSProductDetailVC::moduleCount() const {
    const auto& product = pdservice->tProductDetail;
    return product ? jsonElements(product->ModuleMenu.get()).size() : 0;
}

int RVSSProductDetailVC::numberOfSectionsInTableView(kit::TableView&) {
    // Sections 0 to 2 are header, departure and reason, and each module adds one more. With four
    // modules there are seven sections, the modules being sections 3 to 6.
    return int(3 + moduleCount());
}

std::optional<double> RVSSProductDetailVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
    if (indexPath.section == 0) return RVSSProductheaderCell::kRowHeight;
    if (indexPath.section == 2) {
        // Cleans the reason's markup before the cell shows it.
        if (pdservice->tProductDetail) return RVSSResonCell::rowOfCell(*pdservice->tProductDetail);
        return 44;
    }
    return 44;
}

std::shared_ptr<kit::TableViewCell> RVSSProductDetailVC::cellForRowAtIndexPath(kit::TableView& table,
                                                                              const kit::IndexPath& indexPath) {
    // viewDidAppear can reload the table before the product arrives, so an empty product stands in
    // and the cells are still built.
    const RVTemaiProductDetail5_3 product = pdservice->tProductDetail.value_or(RVTemaiProductDetail5_3{});
    std::shared_ptr<kit::TableViewCell> cell;
    if (indexPath.section == 0) {
        auto header = dequeueOrLoadCell<RVSSProductheaderCell>(table, RVSSProductheaderCell::kReuseIdentifier,
                                                               "RVSSProductheaderCell");
        header->setDataSource(product, [weak = kit::weakOf(this)] {
            if (auto self = weak.lock()) self->saveData();
        });
        cell = header;
    } else if (indexPath.section == 1) {
        auto departure = dequeueOrLoadCell<StartTimeCell>(table, StartTimeCell::kReuseIdentifier, "StartTimeCell");
        if (auto label = departure->statTimeLbl.lock()) {
            const auto& chosen = pdservice->travels;
            // A withdrawn line's marker date is no departure.
            const std::string goDate = product.GoDate.value_or("");
            // A chosen departure wins over the product's own date and is the only one formatted by
            // getWeekdate. Without a choice the product's date is shown as it came, except the
            // marker date, which becomes the no-departure text.
            label->setText(chosen ? getWeekdate(chosen->TravelLineDate) : goDate == "1990-01-01" ? "暂无班期" : goDate);
            label->setTextColor(gfx::Color::orange());
        }
        cell = departure;
    } else if (indexPath.section == 2) {
        auto reason = dequeueOrLoadCell<RVSSResonCell>(table, RVSSResonCell::kReuseIdentifier, "RVSSResonCell");
        reason->setDataSource(product);
        cell = reason;
    } else {
        auto row = dequeueOrLoadCell<RVProductDetailCell>(table, kModuleIdentifier, "RVProductDetailCell");
        const auto modules = jsonElements(product.ModuleMenu.get());
        const std::size_t index = std::size_t(indexPath.section) - dataArr.size() - 1;
        if (auto label = row->TextLabel.lock(); label && index < modules.size())
            label->setText(moduleText(*modules[index], "ModuleName"));
        cell = row;
    }
    // Rows show no highlight, though didSelectRowAtIndexPath still acts on the departure and
    // module rows.
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    return cell;
}

void RVSSProductDetailVC::didSelectRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
    if (!pdservice->tProductDetail) return;
    const RVTemaiProductDetail5_3& product = *pdservice->tProductDetail;
    if (indexPath.section >= 3) {
        const auto modules = jsonElements(product.ModuleMenu.get());
        // Undoes the three fixed sections: a tap in section 5 opens module 2, counted from zero.
        const std::size_t index = std::size_t(indexPath.section) - 3;
        if (index >= modules.size()) return;
        const std::string name = moduleText(*modules[index], "ModuleName");
        sendEventWithName(name, title());
        // The page address travels in the shared service, so it is set before the web screen is
        // created and pushed. Product 123 with module 7 gives a path ending in
        // /ProductModule/123-7.
        pdservice->infoStr = "http://" + Settings::current().mobileWebHost + "/ProductModule/" +
                             product.RavoProductID.value_or("") + "-" + moduleText(*modules[index], "ModuleID");
        auto web = std::make_shared<RVProdcutWebVC>(pdservice);
        web->setTitle(name);
        web->GAStr = GAStr + "->" + name;
        web->setIsHidenButton(true);
        if (auto navigation = navigationController()) navigation->pushViewController(web, true);
    } else if (indexPath.section == 1 && lineOnSale()) {
        sendEventWithName("出发班期", title());
        openDateScreen();
    }
}

// More than a test: a refusal also shows the alert, so callers simply stop on false. Only the
// marker date and the no-departure text refuse; an empty date passes.
bool RVSSProductDetailVC::lineOnSale() const {
    const std::string goDate =
        pdservice->tProductDetail ? pdservice->tProductDetail->GoDate.value_or("") : std::string();
    if (goDate != "1990-01-01" && goDate != "暂无班期") return true;
    showPlainAlert("温馨提示", "此线路已下架，请电话咨询", "确定");
    return false;
}

// The date screen gets the same service object, which is how its choice reaches the departure row
// here.
void RVSSProductDetailVC::openDateScreen() {
    if (auto navigation = navigationController())
        navigation->pushViewController(RVSSDetailDateVC::initWithService(pdservice), true);
}

void RVSSProductDetailVC::ClickAddOrderButton() {
    if (lineOnSale()) openDateScreen();
}

void RVSSProductDetailVC::saveData() {
    if (!pdservice->tProductDetail) return;
    // Read once, before any login, and captured below. It decides which request is sent, which
    // value is stored and which messages appear, so these cannot disagree if the product changes
    // meanwhile.
    const bool favourite = sys::integerValue(pdservice->tProductDetail->IsFavoriteProduct.value_or("")) != 0;
    auto weak = kit::weakOf(this);
    // The request is the one chosen when the mark was tapped, also after a login.
    auto request = [weak, favourite] {
        auto self = weak.lock();
        if (!self) return;
        showLoadingWithMessage(*self);
        const std::string id = self->pdservice->productId.value_or("");
        // On success the stored mark is flipped locally instead of loading the product again: a
        // favourite becomes "0", otherwise "1". The reload then redraws the header from it.
        auto done = [weak, favourite] {
            auto screen = weak.lock();
            if (!screen) return;
            hideLoading(*screen);
            if (screen->pdservice->tProductDetail) screen->pdservice->tProductDetail->IsFavoriteProduct = favourite ? "0" : "1";
            if (auto table = screen->tableView.lock()) table->reloadData();
            sendEventWithName(favourite ? "取消关注" : "关注", "产品详情页");
            kit::Toast::show(favourite ? "取消关注成功" : "关注成功", screen->view(), kit::Toast::kShortDuration);
        };
        // The stored mark is left as it was, so another tap tries the same change again.
        auto failed = [weak, favourite](const std::optional<std::string>&, const std::optional<std::string>&) {
            auto screen = weak.lock();
            if (!screen) return;
            hideLoading(*screen);
            kit::Toast::show(favourite ? "取消关注失败" : "关注失败", screen->view());
        };
        if (favourite)
            self->pdservice->CancelGuanzhuWithProductID(id, done, failed);
        else
            self->pdservice->guanzhuWithProductID(id, done, failed);
    };
    // The request holds the screen only weakly, since it may have to wait for the sign-in.
    afterSignIn(kit::sharedOf(this), RVClient::shareInstance()->isSignedIn(), request);
}

void RVSSProductDetailVC::ClickCallPhoneButton() {
    sendEventWithName("电话咨询", "产品页");
    showCallSheet();
}

void RVSSProductDetailVC::ClickShareButton() {
    // The share button is in place while the product is still loading; a tap before then does
    // nothing.
    if (!pdservice->tProductDetail) return;
    const RVTemaiProductDetail5_3& product = *pdservice->tProductDetail;
    const std::string host = "http://" + Settings::current().mobileWebHost;
    const std::string id = product.RavoProductID.value_or("");
    const auto modules = jsonElements(product.ModuleMenu.get());
    // The shared page is the first module's when there is one, otherwise the product's own. For
    // product 123 that is /ProductModule/123-7.html with first module 7, or /temaihui-123.html
    // without modules.
    const std::string link = modules.empty() ? host + "/temaihui-" + id + ".html"
                                             : host + "/ProductModule/" + id + "-" +
                                                   moduleText(*modules.front(), "ModuleID") + ".html";
    sendEventWithName("分享", title());
    const auto photos = jsonElements(product.RavoProductPicUrl.get());
    // The first photo's path doubles as its cache key. The picture is looked up on disk only, so
    // sharing does not wait for a download.
    const std::string key = photos.empty() ? std::string() : textField(*photos.front(), "imgPath").value_or("");
    shareWithText(product.RavoProductName.value_or("") + " 快来看看",
                  kit::ImageLoader::shared().cache().imageFromDiskCache(key), link);
}

}  // namespace ravo
