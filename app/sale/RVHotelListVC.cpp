/*
 * Shows each hotel of the product on its own page: a horizontal pager holds one table per hotel,
 * and this controller is data source and delegate of them all. A table's tag, the hotel's position
 * plus 1, ties everything together: it selects the hotel for cells and heights, becomes the
 * description cell's page number and is the key of the height that cell reports. Description rows
 * start with an estimated height; when a web page has loaded, its notification stores the measured
 * height in heightDict and reloads that one table.
 */
#include "sale/RVHotelListVC.h"

#include "api/RVProductDetailService.h"
#include "foundation/ColorHelpers.h"
#include "kit/Nib.h"
#include "kit/PageControl.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "kit/TableView.h"
#include "sale/CellNib.h"
#include "sale/RVHotelDetailMsgCell.h"
#include "sale/RVHotelHeaderCell.h"
#include "sale/RVHotelImageListCell.h"
#include "sys/NumberScan.h"

namespace ravo {

namespace {
constexpr const char* kNibName = "RVHotelListVC";
constexpr double kDotsHeight = 20;
}  // namespace

RVHotelListVC::RVHotelListVC(std::shared_ptr<RVProductDetailService> service)
    : PageViewVC(std::optional<std::string>(kNibName)), pdservice(std::move(service)) {}

std::shared_ptr<RVHotelListVC> RVHotelListVC::initWithProductService(std::shared_ptr<RVProductDetailService> service) {
    return std::make_shared<RVHotelListVC>(std::move(service));
}

void RVHotelListVC::registerNib() {
    // The builder gets the controller as its owner and fills in its weak pointers; the root view
    // is what keeps the pager and the dots alive.
    kit::Nib::registerNib(kNibName, [](const std::shared_ptr<kit::Object>& owner) {
        const kit::Rect bounds = kit::Screen::bounds();
        auto root = std::make_shared<kit::View>(bounds);
        root->setBackgroundColor(gfx::Color::whiteColor());
        auto dots = std::make_shared<kit::PageControl>(kit::Rect(0, 0, bounds.width(), kDotsHeight));
        root->addSubview(dots);
        auto pager = std::make_shared<kit::ScrollView>(
            kit::Rect(0, kDotsHeight, bounds.width(), bounds.height() - kDotsHeight));
        pager->setPagingEnabled(true);
        pager->setShowsHorizontalScrollIndicator(false);
        root->addSubview(pager);
        // With an owner of another type the views are still built, but nothing is connected to
        // them.
        if (auto screen = std::dynamic_pointer_cast<RVHotelListVC>(owner)) {
            screen->scrollView = pager;
            screen->pageControl = dots;
            pager->setDelegate(std::weak_ptr<kit::ScrollViewDelegate>(screen));
        }
        return kit::Nib::Objects{root};
    });
}

std::size_t RVHotelListVC::hotelCount() const {
    // The list is optional in the service, and a missing one counts as no hotels. The service
    // itself must not be null.
    return pdservice->hotelDataList ? pdservice->hotelDataList->size() : 0;
}

std::shared_ptr<kit::TableView> RVHotelListVC::pageTable(long tag) const {
    auto pager = scrollView.lock();
    // Only tags from 1 are given to tables, so 0 and below cannot name one.
    if (!pager || tag <= 0) return nullptr;
    for (const auto& subview : pager->subviews()) {
        // The pager may hold subviews other than tables; the cast gives null if the tagged view is
        // not one.
        if (subview->tag() == tag) return std::dynamic_pointer_cast<kit::TableView>(subview);
    }
    return nullptr;
}

void RVHotelListVC::viewDidLoad() {
    PageViewVC::viewDidLoad();
    setTitle("酒店信息");
    auto pager = scrollView.lock();
    auto dots = pageControl.lock();
    // Without the pager and dots there are no tables to update, so the observer is not registered
    // either.
    if (!pager || !dots) return;
    const double width = view()->frame().width();
    const kit::Rect frame = pager->frame();
    // Stretches the pager from its top to the bottom of the view: with a top of 20 in a view 600
    // high it becomes 580.
    pager->setFrame(kit::Rect(frame.x(), frame.y(), frame.width(), view()->frame().height() - frame.y()));
    const double pagerHeight = pager->frame().height();
    const std::size_t hotels = hotelCount();
    pager->setContentSize({double(hotels) * width, pagerHeight - 1});
    dots->setNumberOfPages(int(hotels));
    dots->setCurrentPage(0);
    if (hotels > 0) {
        dots->setCurrentPageIndicatorTintColor(ColorRGBWithString("#3ba5cc"));
        dots->setPageIndicatorTintColor(gfx::Color::lightGray());
    }
    for (std::size_t i = 0; i < hotels; ++i) {
        auto table = std::make_shared<kit::TableView>(
            kit::Rect(double(i) * pager->frame().width(), 0, pager->frame().width(), pagerHeight),
            kit::TableViewStyle::Plain);
        table->setDataSource(std::weak_ptr<kit::TableViewDataSource>(kit::sharedOf(this)));
        table->setDelegate(std::weak_ptr<kit::TableViewDelegate>(kit::sharedOf(this)));
        table->setScrollEnabled(true);
        table->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
        table->setBounces(false);
        // Position 0 gets tag 1, so the reverse step elsewhere is always tag - 1.
        table->setTag(long(i) + 1);
        pager->addSubview(table);
        pager->setContentSize({double(hotels) * width, table->contentSize().height});
    }
    if (auto first = pageTable(1)) first->reloadData();
    // The observer holds the controller weakly, so a notification arriving after it is gone does
    // nothing and the registration does not keep it alive.
    reloadObserver_ = sys::NotificationCenter::defaultCenter().addObserver(
        this, RVHotelDetailMsgCell::kReloadNotification, [weak = kit::weakOf(this)](const sys::Notification& note) {
            if (auto self = weak.lock()) self->ReloadTableHeight(note);
        });
}

void RVHotelListVC::viewDidDisappear(bool animated) {
    PageViewVC::viewDidDisappear(animated);
    // Descriptions that finish after the first disappearance keep their estimate.
    reloadObserver_.remove();
}

// Stores the heights reported by description cells and reloads the tables they belong to. Reports
// of another type are ignored.
void RVHotelListVC::ReloadTableHeight(const sys::Notification& notification) {
    const auto* report = notification.userInfoAs<RVHotelDetailMsgCell::HeightReport>();
    // Once every hotel has a height, later reports are dropped. With three hotels the stored
    // heights can still change until the third page has reported; with one hotel the first report
    // is final.
    if (!report || heightDict.size() >= hotelCount()) return;
    for (const auto& [page, height] : *report) {
        auto known = heightDict.find(page);
        // Reloading a table fills its description cell again, which loads the page and posts
        // again. Skipping an unchanged height ends that cycle.
        if (known != heightDict.end() && known->second == height) continue;
        heightDict[page] = height;
        if (auto table = pageTable(long(sys::integerValue(page)))) table->reloadData();
    }
}

std::shared_ptr<kit::TableViewCell> RVHotelListVC::cellForRowAtIndexPath(kit::TableView& table,
                                                                         const kit::IndexPath& indexPath) {
    // A tag of 0 wraps round to the largest size_t, so the one comparison below rejects tags that
    // are too low as well as too high.
    const auto index = std::size_t(table.tag() - 1);
    if (index >= hotelCount()) return std::make_shared<kit::TableViewCell>();
    const RVHotelList& hotel = (*pdservice->hotelDataList)[index];
    // Section 0 holds the header in row 0 and the photos in any other row; any other section holds
    // the description.
    if (indexPath.section == 0 && indexPath.row == 0) {
        auto cell = dequeueOrLoadCell<RVHotelHeaderCell>(table, RVHotelHeaderCell::kReuseIdentifier,
                                                         "RVHotelHeaderCell");
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        cell->setDataSource(hotel);
        return cell;
    }
    if (indexPath.section == 0) {
        auto cell = std::dynamic_pointer_cast<RVHotelImageListCell>(
            table.dequeueReusableCellWithIdentifier(RVHotelImageListCell::kReuseIdentifier));
        // This cell has no registered layout to load, so it is constructed directly when the table
        // has none to reuse.
        if (!cell) cell = std::make_shared<RVHotelImageListCell>(kit::TableViewCellStyle::Default,
                                                                 RVHotelImageListCell::kReuseIdentifier);
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        cell->setDataSource(hotel);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<RVHotelDetailMsgCell>(
        table.dequeueReusableCellWithIdentifier(RVHotelDetailMsgCell::kReuseIdentifier));
    if (!cell) cell = std::make_shared<RVHotelDetailMsgCell>(kit::TableViewCellStyle::Default,
                                                             RVHotelDetailMsgCell::kReuseIdentifier);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // Has to come before the fill, which copies the number into the web view's tag; set later, the
    // height would be reported for the wrong page.
    cell->pageNumber = table.tag();
    cell->setDataSource(hotel, indexPath);
    return cell;
}

std::optional<double> RVHotelListVC::heightForRowAtIndexPath(kit::TableView& table, const kit::IndexPath& indexPath) {
    const auto index = std::size_t(table.tag() - 1);
    if (index >= hotelCount()) return 0;
    const RVHotelList& hotel = (*pdservice->hotelDataList)[index];
    if (indexPath.section == 0) return indexPath.row == 0 ? 140 : RVHotelImageListCell::rowsHeight(hotel);
    // The key must match the text the cell posts: its "%ld" and to_string both write tag 2 as "2".
    const auto measured = heightDict.find(std::to_string(table.tag()));
    // A measured height of "250.000000" gives a row of 350. The web view starts 25 points down, so
    // the added 100 covers the title and leaves 75 below the page.
    if (measured != heightDict.end() && !measured->second.empty())
        return double(sys::floatValue(measured->second)) + 100;
    return RVHotelDetailMsgCell::rowsHeight(hotel);
}

void RVHotelListVC::didSelectRowAtIndexPath(kit::TableView& table, const kit::IndexPath& indexPath) {
    // Rows do nothing when tapped, so the selection is dropped at once without animation.
    table.deselectRowAtIndexPath(indexPath, false);
}

void RVHotelListVC::scrollViewDidEndDecelerating(kit::ScrollView& scrolled) {
    auto pager = scrollView.lock();
    auto dots = pageControl.lock();
    // The page tables report here too; only the pager moves the dots.
    if (!dots || pager.get() != &scrolled) return;
    const long offset = long(scrolled.contentOffset().x);
    const long width = long(scrolled.frame().width());
    // Only an offset resting exactly on a page counts: 640 with a width of 320 selects dot 2, the
    // third, while 500 leaves the dots as they are.
    if (width > 0 && offset % width == 0) dots->setCurrentPage(int(offset / width));
}

}  // namespace ravo
