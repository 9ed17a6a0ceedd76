// The older free tour's flight list and hotel pages.
#include <map>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "api/RVProductDetailService.h"
#include "kit/NavigationController.h"
#include "kit/PageControl.h"
#include "kit/ScrollView.h"
#include "kit/TableView.h"
#include "model/RVHotelList.h"
#include "model/RVTraffic5_3.h"
#include "parts/RVLoadingFailedView.h"
#include "sale/RVHotelDetailMsgCell.h"
#include "sale/RVHotelListVC.h"
#include "sale/RVRVTrafficListCell.h"
#include "sale/RVSTFlightListVC.h"
#include "support/UiDriver.h"
#include "sys/NotificationCenter.h"
#include "sys/Reachability.h"

namespace ravo::test {
namespace {

using nlohmann::json;

constexpr const char* kPackageFlights = "/Api/MobileProduct501/GetFlight";

// The hotel pages, counting the reloads of their page tables.
class CountingHotelPages : public RVHotelListVC {
public:
    using RVHotelListVC::RVHotelListVC;
    // The table asks for its section count when it reloads, so counting this call counts reloads.
    // The tally is kept by table tag, and the tests read it with the page numbers that also key
    // heightDict, from 1. A tag seen for the first time starts at zero.
    int numberOfSectionsInTableView(kit::TableView& tableView) override {
        ++reloads[tableView.tag()];
        return RVHotelListVC::numberOfSectionsInTableView(tableView);
    }
    std::map<long, int> reloads;
};

class PackagePagesTest : public ScreenTest {
protected:
    // Builds a leg in which just PreTrafficID varies. "0" means that no leg comes before it and a
    // new journey starts; another value marks the leg as continuing an earlier one.
    static RVTraffic5_3 leg(const std::string& previous) {
        return RVTraffic5_3::trafficeWithDict(
            {{"PreTrafficID", previous}, {"CompanyName", "东方航空"}, {"TrafficName", "MU5001"}, {"SDate", "2015-06-18"}});
    }
    // Posts what a description cell posts once it has measured itself. Page and height travel as
    // text, and std::to_string writes a double with six decimals, so 333 arrives as "333.000000".
    static void report(long page, double height) {
        sys::NotificationCenter::defaultCenter().post(
            RVHotelDetailMsgCell::kReloadNotification, {},
            RVHotelDetailMsgCell::HeightReport{{std::to_string(page), std::to_string(height)}});
    }
    // Fills hotelDataList before any screen exists. The callback captures the local service by
    // reference, so settleRequests() must let it run before this method returns.
    std::shared_ptr<RVProductDetailService> packageService() {
        auto service = serviceFor("20007");
        service->getHotalWithTripId("20007", "", 320, 1, [&](const std::vector<RVHotelList>& hotels) {
            service->hotelDataList = hotels;
        }, nullptr);
        settleRequests();
        return service;
    }
};

TEST_F(PackagePagesTest, LegsOfOneJourneyStandTogether) {
    auto service = serviceFor("20007");
    service->trfficList = std::vector<RVTraffic5_3>{leg("0"), leg("1"), leg("0")};
    // Offline and with the legs already on the service, the screen has to draw from memory. That
    // is why no flight request is expected below.
    sys::Reachability::setOverride(false);
    auto screen = RVSTFlightListVC::initWithProductService(service);
    open(screen);
    EXPECT_TRUE(requestsTo(kPackageFlights).empty());
    EXPECT_EQ(screen->title(), "交通信息");
    EXPECT_TRUE(screen->bottomView.lock()->isHidden());
    auto table = screen->tableView.lock();
    ASSERT_EQ(table->numberOfSections(), 3);
    // A leg that starts a journey stands 10 points below the one above, and a continuing leg
    // closes the gap. The legs "0", "1", "0" therefore give 10, 0, 10.
    EXPECT_DOUBLE_EQ(table->rectForHeaderInSection(0).height(), 10);
    EXPECT_DOUBLE_EQ(table->rectForHeaderInSection(1).height(), 0);
    EXPECT_DOUBLE_EQ(table->rectForHeaderInSection(2).height(), 10);
    auto cell = [&](int section) {
        return std::dynamic_pointer_cast<RVRVTrafficListCell>(
            table->cellForRowAtIndexPath(kit::IndexPath::forRow(0, section)));
    };
    // The cell's own header works the other way round from the gap: it is hidden on the leg that
    // starts a journey and shown on the leg that continues it.
    EXPECT_TRUE(cell(0)->headerView.lock()->isHidden());
    EXPECT_FALSE(cell(1)->headerView.lock()->isHidden());

    // A continuing first leg still stands 10 points down.
    service->trfficList = std::vector<RVTraffic5_3>{leg("7")};
    // The list was replaced directly on the service, which the table does not notice by itself.
    table->reloadData();
    EXPECT_DOUBLE_EQ(table->rectForHeaderInSection(0).height(), 10);
}

TEST_F(PackagePagesTest, AnEmptyListAsksForOneAdultAndAFailureRetries) {
    auto service = serviceFor("20007");
    // The product brings a departure day but no legs, so the screen has to ask the server, and the
    // day must come back as godate in the request.
    service->product = ProductDetail::productDetailWithDict({{"GoDate", "2015-06-18"}});
    server().inject(kPackageFlights, devserver::Fault::httpStatus(500).withBody("<html>服务器错误</html>"));
    auto screen = RVSTFlightListVC::initWithProductService(service);
    navigation->pushViewController(screen, false);
    settleRequests();
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"加载失败"});
    auto retry = viewsOf<RVLoadingFailedView>(screen->view());
    ASSERT_EQ(retry.size(), 1u);
    ASSERT_TRUE(ui::tap(retry[0]));
    settleFor();
    const auto sent = requestsTo(kPackageFlights);
    // The first request met the fault and the second is the retry, so index 1 below shows that a
    // retry repeats the full set of fields.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["tripid"], "20007");
    EXPECT_EQ(sent[1]["godate"], "2015-06-18");
    EXPECT_EQ(sent[1]["presonnum"], 1);
    EXPECT_EQ(sent[1]["childnum"], 0);
    // The package's legs: out in two legs, back on the last day.
    ASSERT_EQ(service->trfficList->size(), 3u);
    EXPECT_EQ((*service->trfficList)[1].PreTrafficID, (*service->trfficList)[0].TrafficID);
    // The return leg falls two days after the departure on 2015-06-18.
    EXPECT_EQ(RVRVTrafficListCell::getDate((*service->trfficList)[2], true), "06-20");
    EXPECT_EQ(screen->tableView.lock()->numberOfSections(), 3);
}

TEST_F(PackagePagesTest, DescriptionsTakeTheirMeasuredHeightOnlyWhenItChanges) {
    auto service = packageService();
    ASSERT_EQ(service->hotelDataList->size(), 3u);
    auto screen = std::make_shared<CountingHotelPages>(service);
    open(screen);
    EXPECT_EQ(screen->title(), "酒店信息");
    auto pager = screen->scrollView.lock();
    const auto tables = viewsOf<kit::TableView>(pager);
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(screen->pageControl.lock()->numberOfPages(), 3);
    // The first page measured its description (height + 100); the photo rows follow their count.
    ASSERT_TRUE(screen->heightDict.count("1"));
    EXPECT_DOUBLE_EQ(tables[0]->rectForRowAtIndexPath(kit::IndexPath::forRow(0, 1)).height(),
                     std::stod(screen->heightDict.at("1")) + 100);
    // A photo row takes 90 points a photo plus 35, so three photos make 305. The second page has
    // no photos and keeps the bare 35.
    EXPECT_DOUBLE_EQ(tables[0]->rectForRowAtIndexPath(kit::IndexPath::forRow(1, 0)).height(), 90 * 3 + 35);
    EXPECT_DOUBLE_EQ(tables[0]->rectForRowAtIndexPath(kit::IndexPath::forRow(0, 0)).height(), 140);
    EXPECT_DOUBLE_EQ(tables[1]->rectForRowAtIndexPath(kit::IndexPath::forRow(1, 0)).height(), 35);
    EXPECT_EQ(screen->heightDict.size(), 3u);

    // As if the third page had never reported: an unchanged height reloads nothing, a new one
    // reloads its page.
    screen->heightDict.erase("3");
    // Opening the screen has already reloaded the tables, so the checks compare with a count taken
    // just before each report and not with a fixed number.
    const int first = screen->reloads[1];
    report(1, std::stod(screen->heightDict.at("1")));
    EXPECT_EQ(screen->reloads[1], first);
    const int second = screen->reloads[2];
    report(2, 333);
    EXPECT_EQ(screen->heightDict.at("2"), "333.000000");
    EXPECT_EQ(screen->reloads[2], second + 1);
}

TEST_F(PackagePagesTest, TheDotsFollowThePagerOnly) {
    auto screen = RVHotelListVC::initWithProductService(packageService());
    open(screen);
    auto pager = screen->scrollView.lock();
    auto dots = screen->pageControl.lock();
    // Moving the offset does not by itself say that a swipe has ended, so the handler is called by
    // hand. One page width to the right is page 1, counted from 0.
    pager->setContentOffset({pager->frame().width(), 0});
    screen->scrollViewDidEndDecelerating(*pager);
    EXPECT_EQ(dots->currentPage(), 1);
    auto page = viewsOf<kit::TableView>(pager).at(1);
    // A page's table is a scroll view too and reports to the same handler. Its horizontal offset
    // is 0, so taking it for the pager would send the dots back to page 0.
    page->setContentOffset({0, 30});
    screen->scrollViewDidEndDecelerating(*page);
    EXPECT_EQ(dots->currentPage(), 1);
}

TEST_F(PackagePagesTest, HeightReportsEndWithTheScreen) {
    // The inner block drops the test's own strong reference. The weak pointer then expires only if
    // neither the navigation stack nor a notification observer still holds the screen.
    std::weak_ptr<RVHotelListVC> gone;
    {
        auto screen = RVHotelListVC::initWithProductService(packageService());
        open(screen);
        gone = screen;
        navigation->popViewController(false);
        settle();
    }
    EXPECT_TRUE(gone.expired());
    report(3, 120);
    EXPECT_EQ(sys::NotificationCenter::defaultCenter().observerCount(RVHotelDetailMsgCell::kReloadNotification), 0u);
}

}  // namespace
}  // namespace ravo::test
