/*
 * Fills a two-section collection view from one fixed list and one list filtered by the server's
 * reply. A request goes to the service, its reply is reduced to the known cruise lines, and the
 * collection view is reloaded from the result; pulling the slime drop starts the same path again.
 * Positions in the fixed arrays also choose the bundled pictures, so data and images are tied by
 * order. A tap rewrites the query held by the shared service and then pushes a list page that
 * works on the same service.
 */
#include "home/RVHomeVC.h"

#include "api/RVClient.h"
#include "api/RVHomeService.h"
#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "home/RVCruiseShipComCell.h"
#include "home/RVCruiseShipComHeadeView.h"
#include "home/RVListPageVC.h"
#include "home/RVShipRouteCell.h"
#include "kit/Application.h"
#include "kit/CollectionView.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/Screen.h"
#include "kit/SlimeRefreshView.h"
#include "kit/Toast.h"
#include "model/RVPreDestination.h"
#include "parts/NoNetworkAlert.h"
#include "sys/Format.h"

namespace ravo {

namespace {

constexpr const char* kCruiseClass = "238";
// Serves twice: it picks the group out of the reply, and it is sent as the query's
// `preDestination` when a cruise line is opened.
constexpr const char* kCompanyGroup = "邮轮公司";
constexpr const char* kWholeRoute = "全部";
constexpr double kRouteSpacing = 6;
constexpr double kHeaderHeight = 40;
constexpr double kRefreshHeight = 40;

double screenWidth() {
    return kit::Screen::applicationFrame().width();
}

}  // namespace

RVHomeVC::RVHomeVC() {
    setTitle("首页");
}

void RVHomeVC::loadView() {
    auto root = std::make_shared<kit::View>(kit::Screen::bounds());
    // Zero spacing between items lets two cells of half the screen width share a row. The gap
    // between route pictures comes from the delegate instead.
    auto layout = std::make_shared<kit::CollectionViewFlowLayout>();
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);
    auto collection = std::make_shared<kit::CollectionView>(root->bounds(), layout);
    collection->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth |
                                    kit::AutoresizingMask::FlexibleHeight);
    collection->setBackgroundColor(ColorRGBWithString("#f2f2f2"));
    collection->registerClass<RVShipRouteCell>(RVShipRouteCell::kReuseIdentifier);
    collection->registerClass<RVCruiseShipComCell>(RVCruiseShipComCell::kReuseIdentifier);
    collection->registerClassForSupplementaryView<RVCruiseShipComHeadeView>(
        kit::kCollectionElementKindSectionHeader, RVCruiseShipComHeadeView::kReuseIdentifier);
    // Handed over as weak pointers, so the collection view does not keep its own controller alive.
    // `sharedOf(this)` needs a controller already owned by a shared pointer, which is why this
    // cannot move to the constructor.
    collection->setDataSource(std::weak_ptr<kit::CollectionViewDataSource>(kit::sharedOf(this)));
    collection->setDelegate(std::weak_ptr<kit::CollectionViewDelegate>(kit::sharedOf(this)));
    root->addSubview(collection);
    myCollectionView = collection;
    setView(root);
}

void RVHomeVC::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::whiteColor());
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    // The order is bound to the bundle: the route at row n shows picture n + 1. Moving a name
    // means renumbering the pictures.
    arrayWithShipRoute = {"欧洲邮轮航线", "日韩邮轮航线", "北欧邮轮航线", "加勒比航线", "阿拉斯加邮轮航线"};
    // The order here is both the display order of the grid and the numbering of the logos, so a
    // new line belongs at the end unless the logos are renumbered too.
    arrayWithCruiseShip = {"皇家加勒比邮轮", "歌诗达邮轮", "海航邮轮", "地中海邮轮", "公主邮轮",
                           "天海邮轮",       "挪威邮轮",   "精致邮轮", "丽星邮轮",   "渤海邮轮"};
    arrayWithCruiseShipSort.clear();
    GAStr = "启动页->首页";
    // Needs the collection view made in `loadView`, since the drop is added to it as a subview.
    initWithRefreshView();
    request();
}

void RVHomeVC::viewWillAppear(bool animated) {
    kit::ViewController::viewWillAppear(animated);
    // Hidden on each appearance, because `openList` turns the bar on before it pushes a page and
    // it would still be there on the way back.
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
    kit::Application::shared().setStatusBarStyle(kit::StatusBarStyle::Default);
}

void RVHomeVC::initWithRefreshView() {
    slimeView = std::make_shared<kit::SlimeRefreshView>(kit::Rect(0, 0, screenWidth(), kRefreshHeight));
    slimeView->upInset = 0;
    slimeView->dropVanishesWhenGoingBack = true;
    slimeView->bodyColor = ColorRGBWithString("#3ba5cc");
    slimeView->skinColor = gfx::Color::whiteColor();
    slimeView->lineWidth = 1;
    slimeView->shadowBlur = 4;
    slimeView->setDelegate(std::weak_ptr<kit::SlimeRefreshViewDelegate>(kit::sharedOf(this)));
    if (auto collection = myCollectionView.lock()) {
        collection->addSubview(slimeView);
        collection->setContentInset({-20, 0, 0, 0});
    }
}

void RVHomeVC::request() {
    if (!service) return;
    // The callbacks hold the screen weakly: a reply that comes after it is gone is dropped instead
    // of prolonging its life.
    std::weak_ptr<RVHomeVC> weak = kit::sharedOf(this);
    // The width is sent as a whole number, with any fraction cut off: 375.0 becomes "375".
    service->DestinationWithWidth(
        sys::format("%lu", static_cast<unsigned long>(screenWidth())), "0", kCruiseClass, "1900-01-01 00:00",
        [weak](const std::vector<RVPreDestination>& groups) {
            if (auto self = weak.lock()) self->companiesArrived(groups);
        },
        [weak](const auto&, const auto&) {
            auto self = weak.lock();
            if (!self) return;
            // Only the drop is ended; the lines of the last good reply stay in place and on
            // screen.
            self->endRefresh();
            // Said, so that a failure does not read as a home without cruise lines; a pull tries again.
            kit::Toast::show("加载失败", self->view());
        });
}

void RVHomeVC::companiesArrived(const std::vector<RVPreDestination>& groups) {
    endRefresh();
    // Cleared before the search, so a reply without the company group leaves the grid empty and
    // its header collapsed.
    arrayWithCruiseShipSort.clear();
    for (const auto& group : groups) {
        if (group.Name != kCompanyGroup) continue;
        // Fixed order; a line the reply lists twice is shown twice.
        for (const auto& name : arrayWithCruiseShip) {
            // The fixed list drives the outer loop, so the reply's own order has no effect: "公主邮轮"
            // followed by "歌诗达邮轮" comes out as 歌诗达 (position 1), then 公主 (position 4). A name
            // missing from the fixed list is left out, as it would have no logo.
            for (const auto& entry : group.DestinationDTO) {
                if (entry.NavLinkName == name) arrayWithCruiseShipSort.push_back(name);
            }
        }
        // Only the first group of that name counts.
        break;
    }
    if (auto collection = myCollectionView.lock()) collection->reloadData();
}

void RVHomeVC::endRefresh() {
    if (slimeView) slimeView->endRefresh();
}

long RVHomeVC::getImageIndexWithName(const std::string& name) const {
    for (std::size_t i = 0; i < arrayWithCruiseShip.size(); ++i) {
        if (arrayWithCruiseShip[i] == name) return static_cast<long>(i);
    }
    return -1;
}

int RVHomeVC::numberOfSectionsInCollectionView(kit::CollectionView&) {
    return 2;
}

int RVHomeVC::numberOfItemsInSection(kit::CollectionView&, int section) {
    const auto& items = section == kRouteSection ? arrayWithShipRoute : arrayWithCruiseShipSort;
    return static_cast<int>(items.size());
}

std::shared_ptr<kit::CollectionViewCell> RVHomeVC::cellForItemAtIndexPath(kit::CollectionView& collectionView,
                                                                          const kit::IndexPath& indexPath) {
    if (indexPath.section == kRouteSection) {
        auto cell = collectionView.dequeueReusableCellWithReuseIdentifier(RVShipRouteCell::kReuseIdentifier,
                                                                          indexPath);
        auto route = std::dynamic_pointer_cast<RVShipRouteCell>(cell);
        // Null when the cell is of another class or its image view is gone; the cell is then
        // returned as it came.
        if (auto image = route ? route->imageShipRoute.lock() : nullptr) {
            image->setImage(
                gfx::Image::named(sys::format("shiproute%ld.png", static_cast<long>(indexPath.row) + 1)));
        }
        return cell;
    }
    auto cell = collectionView.dequeueReusableCellWithReuseIdentifier(RVCruiseShipComCell::kReuseIdentifier,
                                                                      indexPath);
    auto company = std::dynamic_pointer_cast<RVCruiseShipComCell>(cell);
    // The cell is returned unfilled if the row lies outside the current list, so the lookup below
    // cannot run past its end.
    if (!company || indexPath.row < 0 || indexPath.row >= static_cast<int>(arrayWithCruiseShipSort.size())) {
        return cell;
    }
    const std::string& name = arrayWithCruiseShipSort[static_cast<std::size_t>(indexPath.row)];
    if (auto logo = company->imageCruiseShipCom.lock()) {
        // "皇家加勒比邮轮" at position 0 gives "cruiseShipCom1.png". The lookup cannot yield -1 here,
        // since the names shown were taken from the same fixed list.
        logo->setImage(
            gfx::Image::named(sys::format("cruiseShipCom%ld.png", getImageIndexWithName(name) + 1)));
    }
    if (auto label = company->lblCruiseShipCom.lock()) label->setText(name);
    company->indexPath = indexPath;
    company->setNeedsDisplay();
    return cell;
}

std::shared_ptr<kit::CollectionReusableView> RVHomeVC::viewForSupplementaryElementOfKind(
    kit::CollectionView& collectionView, const std::string& kind, const kit::IndexPath& indexPath) {
    return collectionView.dequeueReusableSupplementaryViewOfKind(
        kind, RVCruiseShipComHeadeView::kReuseIdentifier, indexPath);
}

std::optional<kit::Size> RVHomeVC::sizeForItemAtIndexPath(kit::CollectionView&,
                                                          kit::CollectionViewFlowLayout&,
                                                          const kit::IndexPath& indexPath) {
    const double width = screenWidth();
    if (indexPath.section == kRouteSection) return kit::Size{width, width * 0.5};
    return kit::Size{width / 2, width * 0.205};
}

std::optional<double> RVHomeVC::minimumLineSpacingForSectionAtIndex(kit::CollectionView&,
                                                                    kit::CollectionViewFlowLayout&,
                                                                    int section) {
    return section == kRouteSection ? kRouteSpacing : 0;
}

std::optional<kit::Size> RVHomeVC::referenceSizeForHeaderInSection(kit::CollectionView&,
                                                                   kit::CollectionViewFlowLayout&,
                                                                   int section) {
    // The header takes up room only while there are lines below it, so none shows before the first
    // reply.
    if (section == kCompanySection && !arrayWithCruiseShipSort.empty()) {
        return kit::Size{screenWidth(), kHeaderHeight};
    }
    return kit::Size{0, 0};
}

void RVHomeVC::didSelectItemAtIndexPath(kit::CollectionView&, const kit::IndexPath& indexPath) {
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        return;
    }
    openList(indexPath);
}

void RVHomeVC::openList(const kit::IndexPath& indexPath) {
    // Must choose between the arrays just as `numberOfItemsInSection` does, or the row would point
    // into the wrong list.
    const auto& items = indexPath.section == kRouteSection ? arrayWithShipRoute : arrayWithCruiseShipSort;
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(items.size()) || !service) return;
    const std::string& text = items[static_cast<std::size_t>(indexPath.row)];
    auto page = std::make_shared<RVListPageVC>(service);
    // The service and its query are shared by the pages opened here, so the whole query is
    // replaced first. Otherwise filters chosen on an earlier page would narrow this one.
    service->listPageModel = RVListPgeModel();
    page->GAStr = GAStr;
    auto& query = service->listPageModel;
    query.travelClassID = kCruiseClass;
    page->setHidesBottomBarWhenPushed(true);
    // The two kinds of tap fill the same pair of fields differently: a route is the
    // `preDestination` with "全部" below it, while a line is the `destination` under the company
    // group.
    if (indexPath.section == kRouteSection) {
        query.preDestination = text;
        query.destination = kWholeRoute;
    } else {
        query.preDestination = kCompanyGroup;
        query.destination = text;
    }
    if (auto navigation = navigationController()) {
        // Brought back before the push because this screen runs without a bar; `viewWillAppear`
        // hides it again on return.
        navigation->setNavigationBarHidden(false, false);
        navigation->pushViewController(page, true);
    }
}

void RVHomeVC::scrollViewDidScroll(kit::ScrollView&) {
    // The drop follows the pull through these forwarded scroll events, so both this one and the
    // end of dragging have to reach it.
    if (slimeView) slimeView->scrollViewDidScroll();
}

void RVHomeVC::scrollViewDidEndDragging(kit::ScrollView&, bool) {
    if (slimeView) slimeView->scrollViewDidEndDragging();
}

void RVHomeVC::slimeRefreshStartRefresh(kit::SlimeRefreshView&) {
    // With a network, either callback of `request` ends the refresh.
    if (RVClient::shareInstance()->isNetworkActive()) {
        request();
        return;
    }
    showNoNetworkAlert();
    // No request was started, so no reply will end the refresh; it has to be ended here.
    endRefresh();
}

}  // namespace ravo
