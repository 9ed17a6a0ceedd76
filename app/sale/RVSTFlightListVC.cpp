/*
 * Lists the traffic legs of a trip, one section for each leg. The legs are kept on the shared
 * service and not on the screen: `loadData` either finds them there or requests and stores them,
 * and the table methods read them straight from it. So the list has to be stored before the table
 * reloads. `viewDidLoad` sets the layout first and starts the load after it, because stored legs
 * are shown at once.
 */
#include "sale/RVSTFlightListVC.h"

#include "api/RVClient.h"
#include "api/RVProductDetailService.h"
#include "foundation/ColorHelpers.h"
#include "kit/Button.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "kit/Toast.h"
#include "parts/ViewControllerHUD.h"
#include "sale/CellNib.h"
#include "sale/RVRVTrafficListCell.h"
#include "sale/RowParts.h"
#include "sale/ScreenNib.h"

namespace ravo {

namespace {

constexpr double kBarHeight = 49;

}  // namespace

RVSTFlightListVC::RVSTFlightListVC(std::shared_ptr<RVProductDetailService> service) : pdService(std::move(service)) {}

std::shared_ptr<RVSTFlightListVC> RVSTFlightListVC::initWithProductService(
    std::shared_ptr<RVProductDetailService> service) {
    return std::make_shared<RVSTFlightListVC>(std::move(service));
}

// The views are handed to the screen only when the owner is of this class; otherwise just the root
// view is returned. The button handlers hold the screen weakly, as the screen in turn holds the
// buttons through its view.
void RVSTFlightListVC::registerNib() {
    kit::Nib::registerNib("RVSTFlightListVC", [](const std::shared_ptr<kit::Object>& owner) {
        auto [root, table] = makeTableRoot(kBarHeight, ColorRGBWithString("#f5f5f5"));
        table->setRowHeight(RVRVTrafficListCell::kRowHeight);
        auto [bar, phone, book] = addCallBookBar(*root, kBarHeight);
        if (auto screen = std::dynamic_pointer_cast<RVSTFlightListVC>(owner)) {
            screen->tableView = table;
            screen->bottomView = bar;
            screen->phoneButton = phone;
            screen->yudingButton = book;
            wireTable(*table, screen);
            auto weak = std::weak_ptr(screen);
            phone->addTarget(kit::ControlEvent::TouchUpInside, [weak] {
                if (auto self = weak.lock()) self->ClickPhoneButton();
            });
            book->addTarget(kit::ControlEvent::TouchUpInside, [weak] {
                if (auto self = weak.lock()) self->ClickYudingButton();
            });
        }
        return kit::Nib::Objects{root};
    });
}

void RVSTFlightListVC::viewDidLoad() {
    PageViewVC::viewDidLoad();
    view()->setBackgroundColor(ColorRGBWithString("#f5f5f5"));
    // The two buttons split the bar evenly: on a 375 point screen each is 187.5 wide and the
    // second starts at 187.5.
    const double half = kit::Screen::bounds().width() / 2;
    if (auto table = tableView.lock()) table->setBackgroundColor(gfx::Color::clear());
    if (auto phone = phoneButton.lock()) {
        phone->setBackgroundColor(ColorRGBWithString("#3ba5cc"));
        const kit::Rect frame = phone->frame();
        phone->setFrame(kit::Rect(frame.x(), frame.y(), half, frame.height()));
    }
    if (yudingButton) {
        const kit::Rect frame = yudingButton->frame();
        yudingButton->setFrame(kit::Rect(half, frame.y(), half, frame.height()));
    }
    if (auto bar = bottomView.lock()) bar->setHidden(true);
    if (auto table = tableView.lock()) {
        const kit::Rect frame = table->frame();
        // The bar is hidden, so the table takes over its 49 points and fills the whole view.
        table->setFrame(kit::Rect(frame.x(), frame.y(), frame.width(), view()->frame().height()));
    }
    loadData();
    setTitle("交通信息");
}

// Shows the stored legs or asks for them. Without a network it returns quietly, with no message
// and no request.
void RVSTFlightListVC::loadData() {
    auto hideBarAndReload = [](RVSTFlightListVC& screen) {
        if (auto bar = screen.bottomView.lock()) bar->setHidden(true);
        if (auto table = screen.tableView.lock()) table->reloadData();
    };
    // An empty list counts as not loaded, so a trip that came back without legs is asked for again
    // at the next call.
    if (pdService->trfficList && !pdService->trfficList->empty()) {
        hideBarAndReload(*this);
        return;
    }
    if (!RVClient::shareInstance()->isNetworkActive()) return;
    showLoadingWithMessage(*this);
    const std::string goDate = pdService->product ? pdService->product->GoDate : std::string();
    // The answer may arrive after the screen has been closed; both callbacks then find nothing to
    // lock and do nothing, and the service's list stays as it was.
    auto weak = kit::weakOf(this);
    pdService->GetFlightWithTripId(
        pdService->productId.value_or(""), goDate, 1, 0,
        [weak, hideBarAndReload](const std::vector<RVTraffic5_3>& legs) {
            auto self = weak.lock();
            if (!self) return;
            self->pdService->trfficList = legs;
            hideLoading(*self);
            hideBarAndReload(*self);
        },
        [weak](const std::optional<std::string>&, const std::optional<std::string>&) {
            auto self = weak.lock();
            if (!self) return;
            // A failure leaves the stored list untouched, so a later `loadData` sends the request
            // again.
            if (auto bar = self->bottomView.lock()) bar->setHidden(true);
            kit::Toast::show("加载失败", self->view());
            self->offerRetry();
        });
}

// No sections until the legs have arrived, so the table is simply empty while loading.
int RVSTFlightListVC::numberOfSectionsInTableView(kit::TableView&) {
    return pdService->trfficList ? int(pdService->trfficList->size()) : 0;
}

// A gap of 10 points opens a new journey, and a leg that continues one gets none. Legs with
// `PreTrafficID` "0", "17" and "0" get 10, 0 and 10. The first section has the gap in any case,
// and a missing id counts as a continuation.
std::optional<double> RVSTFlightListVC::heightForHeaderInSection(kit::TableView&, int section) {
    const auto& legs = pdService->trfficList;
    if (!legs || std::size_t(section) >= legs->size()) return 0;
    const bool continues = (*legs)[std::size_t(section)].PreTrafficID.value_or("") != "0";
    return continues && section != 0 ? 0 : 10;
}

std::shared_ptr<kit::TableViewCell> RVSTFlightListVC::cellForRowAtIndexPath(kit::TableView& table,
                                                                            const kit::IndexPath& indexPath) {
    auto cell = dequeueOrLoadCell<RVRVTrafficListCell>(table, RVRVTrafficListCell::kReuseIdentifier,
                                                       "RVRVTrafficListCell");
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const auto& legs = pdService->trfficList;
    // The list belongs to the service and can be replaced while the table still asks for old rows;
    // an index beyond it gets the cell unfilled instead of reading past the end.
    if (!legs || std::size_t(indexPath.section) >= legs->size()) return cell;
    const RVTraffic5_3& leg = (*legs)[std::size_t(indexPath.section)];
    cell->setDataSource(leg);
    // Set both ways for every filled cell, because a reused one still carries the state of its
    // previous leg. The strip shows only where `PreTrafficID` isn't "0", the same test that closes
    // the gap above.
    if (auto strip = cell->headerView.lock()) strip->setHidden(leg.PreTrafficID.value_or("") == "0");
    return cell;
}

}  // namespace ravo
