// The group-tour detail screen: building, the loading chain and the tab state.
#include "detail/RVFTProductDetailVC.h"

#include "api/RVClient.h"
#include "api/RVProductService.h"
#include "detail/RVSTHeaderView.h"
#include "foundation/Settings.h"
#include "kit/Button.h"
#include "kit/NavigationBar.h"
#include "kit/NavigationController.h"
#include "kit/RefreshView.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "model/RVFTProductDetail.h"
#include "model/RVNoticeModel.h"
#include "parts/ViewControllerHUD.h"
#include "sys/Format.h"
#include "sys/RunLoop.h"

namespace ravo {

// The order matters: loadData uses tableView and its reply reads loadList, so both must be ready
// first. loadList has one entry per tab at index tab - 1, "no" until that tab's data has arrived.
void RVFTProductDetailVC::viewDidLoad() {
    DetailScreen::viewDidLoad();
    buildScreen();
    createNoMessageLabel();
    cache = std::make_unique<sys::ObjectCache>();
    loadList = {"no", "no", "no", "no"};
    loadData();
    addFooter(tableView);
}

std::string RVFTProductDetailVC::shareLink() const {
    return "http://" + Settings::current().tourShareHost + "/waptour-" +
           (service ? service->productId.value_or("") : std::string()) + ".html";
}

// Keeps the header at 4:3 and just above its parent's origin: a width of 320 gives y = -240 and a
// height of 240.
void RVFTProductDetailVC::resetHeader() {
    if (!headerView) return;
    const double width = kit::Screen::bounds().width();
    headerView->setFrame(kit::Rect(0, -width * 3 / 4, width, width * 3 / 4));
    const kit::Rect frame = headerView->frame();
    headerView->reloadViewSize(kit::Rect(frame.x(), frame.y(), frame.width(), view()->frame().width() * 3 / 4));
}

void RVFTProductDetailVC::reloadViewHeight() {
    layoutTableAndHeader();
    bottomView->setBackgroundColor(gfx::Color::redColor());
    const kit::Rect screen = kit::Screen::bounds();
    auto navigation = navigationController();
    // A screen without a navigation controller counts as having the bar in view; the bottom bar
    // then sits 64 points higher than with the bar moved off the top.
    const bool barOnScreen = !navigation || navigation->navigationBar()->frame().y() >= 0;
    const double y = barOnScreen ? screen.height() - kBarHeight - 44 - 20 : screen.height() - kBarHeight;
    bottomView->setFrame(kit::Rect(0, y, view()->frame().width(), kBarHeight));
}

// Tabs count from 1, so the range is checked before tab - 1 is used as an index. A tab still at
// "no" is fetched, another one is just reloaded; the posted block then reloads again and redoes
// the layout on a later turn, if the screen still exists.
void RVFTProductDetailVC::tabSelected(std::uint64_t tab) {
    if (tab >= 1 && tab <= loadList.size() && loadList[tab - 1] == "no") {
        changeData(tab);
    } else {
        reloadForTab();
    }
    showReviewAids(tab);
    sys::RunLoop::main().post([weak = kit::weakOf(this)] {
        auto self = weak.lock();
        if (!self) return;
        self->reloadForTab();
        self->reloadViewHeight();
    });
}

// The loading flags are tested before the indicator is shown, so a tab chosen during its own
// request neither shows it again nor sends a second request. loadData makes the same test itself,
// so the first case needs none.
void RVFTProductDetailVC::changeData(std::uint64_t tab) {
    switch (tab) {
        case kIntroduction:
            loadData();
            break;
        case kSecondTab:
            if (tripsLoading_) break;
            showLoadingWithMessage(*this);
            xingcheng();
            break;
        case kNotices:
            if (noticesLoading_) break;
            showLoadingWithMessage(*this);
            loadXuzhi();
            break;
        case kReviews:
            if (talksLoading_) break;
            showLoadingWithMessage(*this);
            loadTalks();
            break;
        default:
            break;
    }
}

// Common first step of the replies in the loading chain: it clears the flag given as a member
// pointer, so a new request can start, and hides the indicator. Null means the screen is gone and
// the caller must stop.
std::shared_ptr<RVFTProductDetailVC> RVFTProductDetailVC::replied(const std::weak_ptr<RVFTProductDetailVC>& weak,
                                                                bool RVFTProductDetailVC::*loading) {
    auto self = weak.lock();
    if (!self) return nullptr;
    (*self).*loading = false;
    hideLoading(*self);
    return self;
}

// First link of the loading chain: the detail reply starts xingcheng, whose reply starts
// loadXuzhi, whose reply starts loadTalks. The flag keeps a second request out while one is
// running, and the table stays hidden until the details arrive.
void RVFTProductDetailVC::loadData() {
    if (detailLoading_ || !service) return;
    detailLoading_ = true;
    tableView->setHidden(true);
    showLoadingWithMessage(*this);
    // The cast comes before the multiplication, so a width of 320.5 gives "1280".
    const std::string width = sys::format("%ld", static_cast<long>(view()->frame().width()) * 4);
    service->ProductWithProductID(
        service->productId.value_or(""), travelClass(), width, width,
        RVClient::shareInstance()->UserID.value_or(""),
        [weak = kit::weakOf(this)](const RVFTProductDetail& detail) {
            auto self = replied(weak, &RVFTProductDetailVC::detailLoading_);
            if (!self) return;
            self->service->prodcut = detail;
            self->rightButton->setEnabled(true);
            self->headerView->setDataSource(self->photoAddresses(), detail);
            self->reloadViewHeight();
            self->xingcheng();
            self->tableView->setHidden(false);
            // Tested before the entry turns to "yes", so the share button is added on the first
            // success and not again by a later load.
            if (self->loadList[0] == "no") self->addShareButton();
            self->loadList[0] = "yes";
            self->tableView->reloadData();
            self->tableView->reloadRowsAtIndexPaths({{0, 0}}, kit::TableViewRowAnimation::None);
        },
        [weak = kit::weakOf(this)](const std::optional<std::string>&, const std::optional<std::string>&) {
            auto self = replied(weak, &RVFTProductDetailVC::detailLoading_);
            if (!self) return;
            // Not an empty product: the retry view says the load failed.
            showLoadFailedWithBlock(*self, [weak = std::weak_ptr(self)] {
                if (auto screen = weak.lock()) screen->loadData();
            });
        });
}

// A failed first request leaves loadList[1] at "no", so choosing the tab again retries. It also
// ends the chain there, and the notices then wait until their own tab is chosen or a retry
// succeeds.
void RVFTProductDetailVC::xingcheng() {
    if (tripsLoading_ || !service) return;
    tripsLoading_ = true;
    const kit::Rect frame = view()->frame();
    service->ProductDateGenTuanTrip(
        sys::format("%ld*%ld", static_cast<long>(frame.width()), static_cast<long>(frame.height())),
        [weak = kit::weakOf(this)](const std::vector<RVFTProduct>& trips,
                                   const std::vector<std::vector<RVProductSimpleTrip>>& overviews) {
            auto self = replied(weak, &RVFTProductDetailVC::tripsLoading_);
            if (!self) return;
            self->TripList = trips;
            self->SimpleTripList = overviews;
            self->tableView->reloadData();
            self->loadList[1] = "yes";
            self->service->initBoolList(self->dayCount());
            // A tab chosen meanwhile may have fetched the next step already; it runs once.
            if (self->loadList[2] != "yes") self->loadXuzhi();
        },
        [weak = kit::weakOf(this)](const std::optional<std::string>&, const std::optional<std::string>&) {
            replied(weak, &RVFTProductDetailVC::tripsLoading_);
        });
}

void RVFTProductDetailVC::loadXuzhi() {
    if (noticesLoading_ || !service) return;
    noticesLoading_ = true;
    service->GetNoticeWithProductID(
        service->productId.value_or(""), travelClass(),
        [weak = kit::weakOf(this)](const std::vector<RVNoticeModel>& notices) {
            auto self = replied(weak, &RVFTProductDetailVC::noticesLoading_);
            if (!self) return;
            self->arrWithNotice = notices;
            self->tableView->reloadData();
            if (self->loadList[3] != "yes") self->loadTalks();
            // One entry per notice, set back to "no", so the indexes match the new list and
            // toggles made on an earlier one are dropped.
            self->selectCell.assign(notices.size(), "no");
            self->reloadViewHeight();
            self->loadList[2] = "yes";
        },
        [weak = kit::weakOf(this)](const std::optional<std::string>&, const std::optional<std::string>&) {
            replied(weak, &RVFTProductDetailVC::noticesLoading_);
        });
}

// An empty but successful reply still counts as loaded, so the tab does not ask again; a failed
// one leaves the entry as it was.
void RVFTProductDetailVC::reviewReplyHandled(bool succeeded, bool nonEmpty) {
    hideLoading(*this);
    if (succeeded && nonEmpty) reloadViewHeight();
    if (succeeded) loadList[3] = "yes";
}

void RVFTProductDetailVC::departureRowSelected() {
    pushDepartureScreen(travelClass());
}

void RVFTProductDetailVC::noticeToggled() {
    reloadMenuView(*tableView);
}

}  // namespace ravo
