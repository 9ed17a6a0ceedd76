// The free-tour detail screen: building, the loading chain and the tab state.
#include "detail/RVSTProductDetailVC.h"

#include "api/RVClient.h"
#include "api/RVProductService.h"
#include "detail/RVSTHeaderView.h"
#include "detail/RVSTProductDetailTitleCell.h"
#include "detail/RVSTProductIntroduceCell.h"
#include "foundation/ColorHelpers.h"
#include "foundation/EventHooks.h"
#include "foundation/Settings.h"
#include "kit/Button.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "model/RVFTProductDetail.h"
#include "model/RVNoticeModel.h"
#include "parts/ViewControllerHUD.h"
#include "sys/Format.h"

namespace ravo {

// The included-item cell has no factory here; secondTabCell() creates one itself when the table
// has none to reuse.
void RVSTProductDetailVC::loadView() {
    DetailScreen::loadView();
    // The storyboard's prototypes: a dequeue of their identifiers always gives a cell.
    tableView->registerCellFactory(RVSTProductDetailTitleCell::kReuseIdentifier,
                                   [] { return RVSTProductDetailTitleCell::prototype(); });
    tableView->registerCellFactory(RVSTProductIntroduceCell::kReuseIdentifier,
                                   [] { return RVSTProductIntroduceCell::prototype(); });
    tableView->registerCellFactory(RVSTProductHotelCell::kReuseIdentifier,
                                   [] { return RVSTProductHotelCell::prototype(); });
}

void RVSTProductDetailVC::viewDidLoad() {
    DetailScreen::viewDidLoad();
    buildScreen();
    view()->setBackgroundColor(ColorRGBWithString("#f5f5f5"));
    // With both arrays empty, secondTabRows() gives the flight and hotel sections no rows, not
    // even a title, until LoadXuzhi() fills them.
    arrayHotel.clear();
    arrayFlight.clear();
    loadData();
    addFooter(tableView);
    createNoMessageLabel();
}

std::string RVSTProductDetailVC::shareLink() const {
    return "http://" + Settings::current().mainWebHost + "/trip/wap/" +
           (service ? service->productId.value_or("") : std::string()) + ".html";
}

// Places the header directly above y 0, its bottom edge touching it: a screen 320 wide gives y
// -240 and height 240.
void RVSTProductDetailVC::resetHeader() {
    if (!headerView) return;
    const double width = kit::Screen::bounds().width();
    headerView->setFrame(kit::Rect(0, -width * 3 / 4, view()->frame().width(), width * 3 / 4));
}

void RVSTProductDetailVC::reloadViewHeight() {
    layoutTableAndHeader();
}

// Reloads the rows first, then restores the header's height and lays out table and header
// together. Of the rect passed to reloadViewSize() only the height has an effect.
void RVSTProductDetailVC::tabSelected(std::uint64_t tab) {
    reloadForTab();
    showReviewAids(tab);
    const kit::Rect frame = headerView->frame();
    headerView->reloadViewSize(kit::Rect(frame.x(), frame.y(), frame.width(), view()->frame().width() * 3 / 4));
    reloadViewHeight();
}

// Hides the table until the detail arrives, so no empty rows show behind the loading message. It
// is also the retry action, so it must be able to run more than once. Without a service it does
// nothing.
void RVSTProductDetailVC::loadData() {
    if (!service) return;
    tableView->setHidden(true);
    showLoadingWithMessage(*this);
    // The view's width is cut to whole points, so 375.5 is sent as 375.
    const std::string width = sys::format("%ld", static_cast<long>(view()->frame().width()));
    service->ProductWithProductID(
        service->productId.value_or(""), travelClass(), width, width,
        RVClient::shareInstance()->UserID.value_or(""),
        [weak = kit::weakOf(this)](const RVFTProductDetail& detail) {
            auto self = weak.lock();
            if (!self) return;
            hideLoading(*self);
            self->service->prodcut = detail;
            self->rightButton->setEnabled(true);
            self->tableView->setHidden(false);
            self->headerView->setDataSource(self->photoAddresses(), detail);
            const kit::Rect frame = self->headerView->frame();
            self->headerView->reloadViewSize(
                kit::Rect(frame.x(), frame.y(), frame.width(), self->view()->frame().width() * 3 / 4));
            // Starts the rest of the chain; the detail is shown without depending on the notices,
            // flights or hotels.
            self->LoadXingcheng();
            self->tableView->reloadData();
            self->reloadViewHeight();
            self->addShareButton();
        },
        [weak = kit::weakOf(this)](const std::optional<std::string>&, const std::optional<std::string>&) {
            auto self = weak.lock();
            if (!self) return;
            self->tableView->setHidden(true);
            hideLoading(*self);
            // Both error texts are ignored. The retry closure is weak as well, so a failure notice
            // left on display does not keep the screen alive.
            showLoadFailedWithBlock(*self, [weak = std::weak_ptr(self)] {
                if (auto screen = weak.lock()) screen->loadData();
            });
        });
}

void RVSTProductDetailVC::LoadXingcheng() {
    service->GetNoticeWithProductID(
        service->productId.value_or(""), travelClass(),
        [weak = kit::weakOf(this)](const std::vector<RVNoticeModel>& notices) {
            auto self = weak.lock();
            if (!self) return;
            self->arrWithNotice = notices;
            // selectCell runs parallel to arrWithNotice, one "no" per notice, so the two have to
            // be replaced together: three notices give three entries.
            self->selectCell.assign(notices.size(), "no");
            self->LoadXuzhi();
        },
        nullptr);
}

void RVSTProductDetailVC::LoadXuzhi() {
    service->ProductZiYouTrip(
        service->productId.value_or(""), "480",
        [weak = kit::weakOf(this)](const std::vector<std::vector<RVFlight>>& flights,
                                   const std::vector<RVHotelModel>& hotels,
                                   const std::optional<RVOtherProduct>& other) {
            auto self = weak.lock();
            if (!self) return;
            self->arrayHotel.clear();
            // Each hotel is copied into a shared object of its own, because willDisplayCell()
            // hands the cells the shared pointer rather than a copy.
            for (const auto& hotel : hotels) self->arrayHotel.push_back(std::make_shared<RVHotelModel>(hotel));
            self->arrayFlight = flights;
            self->otherProductModel = other;
            // Only the second tab shows this data, so another open tab is left undisturbed;
            // tabSelected() does its own reload when the user changes over. The reviews are
            // requested in either case.
            if (self->menuIndex == kSecondTab) self->tableView->reloadData();
            self->loadTalks();
        },
        nullptr);
}

// The event is sent before the new screen is pushed. A missing service or class id passes an empty
// string on.
void RVSTProductDetailVC::departureRowSelected() {
    sendEventWithName("立即预订", "产品页");
    pushDepartureScreen(service ? service->ravoProductClassId.value_or("") : std::string());
}

}  // namespace ravo
