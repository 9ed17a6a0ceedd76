// The departure-date screen: loading the calendar, month steps, the checks of the reserve
// button, the order addresses, the login gate and the call button.
#include <nlohmann/json.hpp>
#include <set>

#include "BookingTest.h"
#include "api/RVClient.h"
#include "api/RVProductDetailService.h"
#include "booking/RVProdcutWebVC.h"
#include "booking/RVStartFlightVC.h"
#include "booking/RVTravelListCell.h"
#include "foundation/Settings.h"
#include "kit/AlertView.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/TableView.h"
#include "parts/CalendarListView.h"
#include "parts/RVLoadingFailedView.h"
#include "sdk/EventHooks.h"
#include "support/UiDriver.h"
#include "sys/Device.h"
#include "sys/Reachability.h"

namespace ravo::test {

namespace {

// The request path of the calendar load, used both to count requests and to inject faults.
constexpr const char* kTravelLines = "/Api/MobileProduct501/GetTravelLines";

// Opens the date screen on the test server and keeps hold of the service behind it. Screen and
// test share that service, so a test can change counts, product or class after the load and see
// the next reserve use them.
class StartFlightTest : public BookingTest {
protected:
    // Pushes the screen without animation, lets the requests finish and then the redraw they
    // cause. Faults, reachability and device facts must therefore be set before the call. Each
    // call puts a new service in the fixture, so service belongs to the screen opened last.
    std::shared_ptr<RVStartFlightVC> openDates(const std::string& productId, const std::string& travelClass) {
        service = std::make_shared<RVProductDetailService>();
        service->productId = productId;
        service->RavoTravelClassID = travelClass;
        auto screen = std::make_shared<RVStartFlightVC>(service);
        screen->GAStr = "首页->产品页";
        navigation->pushViewController(screen, false);
        settleRequests();
        settle();
        return screen;
    }

    // Section 0 holds the calendar, 1 the adults and 2 the children. The cast gives null for a
    // cell of another class.
    std::shared_ptr<RVTravelListCell> row(const RVStartFlightVC& screen, int section) {
        return std::dynamic_pointer_cast<RVTravelListCell>(
            screen.tableView.lock()->cellForRowAtIndexPath(kit::IndexPath{section, 0}));
    }

    // Reads the message, then closes the alert with its first button so that the next check starts
    // with none on screen. With no alert or several it returns a text such as "<0 alerts>", which
    // makes the comparison fail and show the count.
    std::string onlyAlertMessage() {
        const auto shown = ui::alerts();
        if (shown.size() != 1) return "<" + std::to_string(shown.size()) + " alerts>";
        const std::string message = shown.front()->message();
        ui::tapAlertButton(shown.front(), shown.front()->buttonTitleAtIndex(0));
        settle();
        return message;
    }

    // Leaves the seat count unset, since the order addresses carry date and prices but no seats.
    static Travels departure(const std::string& date, const std::string& adult, const std::string& child) {
        Travels travels;
        travels.TravelLineDate = date;
        travels.PersonPrice = adult;
        travels.ChildPrice = child;
        return travels;
    }

    std::shared_ptr<RVProductDetailService> service;
};

TEST_F(StartFlightTest, ALoadShowsTheFirstDeparturesMonthAndTheTravellerRows) {
    auto screen = openDates("10029", "跟团游");
    const auto& line = service->traveLines;
    ASSERT_TRUE(line);
    // A copy, so it outlives the change of service further down.
    const Travels first = line->TravelLines.at(0);
    EXPECT_EQ(screen->navigationItem()->title(), "日期选择");
    EXPECT_FALSE(screen->ButtomView.lock()->isHidden());
    // The call button's phone icon comes after its title, over none of it.
    screen->phoneButton->layoutIfNeeded();
    EXPECT_GE(screen->phoneButton->imageView()->frame().x(), screen->phoneButton->titleLabel()->frame().maxX());
    EXPECT_LE(screen->phoneButton->imageView()->frame().maxX(), screen->phoneButton->bounds().width());
    const auto& date = screen->calendarListView->pickerDate;
    // The first seven characters are year and month, such as "2015-07". The picker holds plain
    // numbers, so a month below 10 needs its zero added before the two compare equal.
    EXPECT_EQ(first.TravelLineDate.substr(0, 7), std::to_string(date.year) + "-" +
                                                     (date.month < 10 ? "0" : "") + std::to_string(date.month));
    ASSERT_TRUE(screen->travels);
    EXPECT_EQ(screen->travels->TravelLineDate, first.TravelLineDate);
    // Once loaded, the calendar row is 370 high; without a load it stays at 40, as the offline
    // test checks.
    EXPECT_EQ(screen->tableView.lock()->rectForRowAtIndexPath({0, 0}).height(), 370);
    auto adults = row(*screen, 1);
    EXPECT_EQ(adults->titleLabel.lock()->text(), "成人价");
    EXPECT_EQ(adults->priceLabel.lock()->text(), first.PersonPrice + "元/人");
    // Two adults are the count after a load, and the run of spaces is part of the expected text.
    EXPECT_EQ(adults->personNumberLabel.lock()->text(), "2       人");
    EXPECT_EQ(row(*screen, 2)->titleLabel.lock()->text(), "儿童价");
    // The fixture's departures show every seat text.
    std::set<std::string> seats;
    for (const auto& departure : line->TravelLines) seats.insert(departure.RemainCount);
    EXPECT_TRUE(seats.count("0") && seats.count("5") && seats.count("12"));

    // A free tour's count rows show no price, whatever the chosen day costs.
    auto freeTour = openDates("20001", "自由行");
    ASSERT_TRUE(freeTour->travels);
    for (int section : {1, 2}) {
        SCOPED_TRACE(section);
        auto counts = row(*freeTour, section);
        EXPECT_EQ(counts->titleLabel.lock()->text(), section == 1 ? "成人" : "儿童");
        EXPECT_TRUE(counts->priceLabel.lock()->isHidden());
    }
}

TEST_F(StartFlightTest, OnASmallScreenTheTravellerRowsComeUpTwoSecondsAfterTheLoad) {
    auto facts = sys::Device::facts();
    // The height has to be in place before the screen opens, since the load decides on the scroll.
    facts.screenHeight = 480;
    sys::Device::setFacts(facts);
    auto screen = openDates("10029", "跟团游");
    EXPECT_EQ(screen->tableView.lock()->contentOffset().y, 0);
    // The offset is still 0 when the load has settled; 2.5 seconds take the clock past the
    // two-second delay.
    advance(2.5);
    EXPECT_GT(screen->tableView.lock()->contentOffset().y, 0);
}

TEST_F(StartFlightTest, OfflineAlertsAndAFailedLoadOffersARetry) {
    sys::Reachability::setOverride(false);
    auto screen = openDates("10029", "跟团游");
    EXPECT_EQ(onlyAlertMessage(), "当前暂无网络");
    // The reachability check comes before the load, so no request reaches the server.
    EXPECT_TRUE(requestsTo(kTravelLines).empty());
    EXPECT_TRUE(screen->ButtomView.lock()->isHidden());
    EXPECT_EQ(screen->tableView.lock()->rectForRowAtIndexPath({0, 0}).height(), 40);

    sys::Reachability::setOverride(true);
    // The device is online here but the connection drops. This failure shows a retry view in place
    // of an alert.
    server().inject(kTravelLines, devserver::Fault::dropConnection());
    screen = openDates("10029", "跟团游");
    EXPECT_TRUE(screen->ButtomView.lock()->isHidden());
    EXPECT_TRUE(ui::alerts().empty());
    EXPECT_EQ(screen->calendarListView->titleLabel->text(), "");
    auto retry = ui::findView(screen->view(), [](const kit::View& view) {
        return kit::isMemberOf<RVLoadingFailedView>(&view);
    });
    ASSERT_TRUE(retry);
    ASSERT_TRUE(ui::tap(retry));
    // The injected fault does not meet the retry, which loads normally with nothing to remove on
    // the server.
    settleRequests();
    settle();
    EXPECT_FALSE(screen->ButtomView.lock()->isHidden());
    EXPECT_TRUE(screen->travels);
}

TEST_F(StartFlightTest, AFirstDateOfFewerThanThreePartsLeavesTheMonthAlone) {
    // The adjacent raw literals join into one JSON body. Its single departure has the date
    // "2015-07", which splits into two parts and so names no day.
    server().inject(kTravelLines, devserver::Fault::replacePayload(
                                      R"({"ErrorMessage":{"ID":"0","Message":""},"MinPerson":"1","MaxPerson":"9",)"
                                      R"("TravelLines":[{"TravelLineDate":"2015-07","PersonPrice":"1","ChildPrice":"1",)"
                                      R"("RemainCount":"3","TravelLineID":"1"}]})"));
    auto screen = openDates("10029", "跟团游");
    EXPECT_EQ(screen->calendarListView->pickerDate.month, 0u);
    EXPECT_EQ(screen->calendarListView->titleLabel->text(), "");
    // Month 0 draws no cells to preselect from, yet the screen still holds the loaded departure
    // and shows its bottom bar.
    ASSERT_TRUE(screen->travels);
    EXPECT_EQ(screen->travels->TravelLineDate, "2015-07");
    EXPECT_FALSE(screen->ButtomView.lock()->isHidden());
}

TEST_F(StartFlightTest, TheArrowsStepMonthsAcrossYears) {
    auto screen = openDates("10029", "跟团游");
    // A reference to the calendar's own picker: writing to it sets the starting month, and the
    // same object shows the result of the step.
    auto& date = screen->calendarListView->pickerDate;
    const struct {
        std::uint64_t year, month;
        bool forward;
        std::uint64_t expectedYear, expectedMonth;
    } steps[] = {{2015, 12, true, 2016, 1}, {2016, 1, false, 2015, 12}, {2015, 6, true, 2015, 7}, {2015, 6, false, 2015, 5}};
    for (const auto& step : steps) {
        date.year = step.year;
        date.month = step.month;
        if (step.forward) {
            screen->calendarListView->rightArrowTapped();
        } else {
            screen->calendarListView->leftArrowTapped();
        }
        EXPECT_EQ(date.year, step.expectedYear);
        EXPECT_EQ(date.month, step.expectedMonth);
        // The title is already new when the arrow call returns, so no settle is needed here.
        EXPECT_EQ(screen->calendarListView->titleLabel->text(),
                  std::to_string(step.expectedYear) + "年" + std::to_string(step.expectedMonth) + "月");
    }
}

TEST_F(StartFlightTest, TheReserveButtonChecksTheDepartureAndTheCounts) {
    // Signing in first lets a reserve that passes its checks open the order page instead of the
    // login gate.
    ASSERT_TRUE(signIn());
    auto screen = openDates("10029", "跟团游");
    auto calendar = screen->calendarListView;
    // A copy, needed to put the calendar's departure back after it is cleared below.
    const Travels current = *screen->travels;

    // A day without departure: the alert, the current departure stays, the reserve has none.
    calendar->ClickDayView(std::nullopt);
    EXPECT_EQ(onlyAlertMessage(), "当前没有日程哦");
    EXPECT_EQ(screen->travels->TravelLineDate, current.TravelLineDate);
    // The screen still has its departure at this point. The alert shows that the reserve check
    // looks at the calendar's selection instead.
    calendar->travels.reset();
    screen->ClickReserveButton();
    EXPECT_EQ(onlyAlertMessage(), "请选择出发班期");

    calendar->travels = current;
    // The adult count is a shared JSON value holding a string, while the child count is a plain
    // string. The check refuses them when both are zero.
    service->traveLines->persons = std::make_shared<const nlohmann::json>("0");
    service->traveLines->childs = "0";
    screen->ClickReserveButton();
    EXPECT_EQ(onlyAlertMessage(), "请选择行程人数");

    // One child is enough.
    service->traveLines->childs = "1";
    screen->ClickReserveButton();
    finishTransitions();
    auto web = std::dynamic_pointer_cast<RVProdcutWebVC>(top());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->title(), "创建订单");
    // The new page's trail is this screen's trail with the page title added.
    EXPECT_EQ(web->GAStr, "首页->产品页->创建订单");
    // Date, adults and children follow each other in the address, so no adults and one child read
    // "/0/1/" after the date.
    EXPECT_NE(service->infoStr->find("/" + current.TravelLineDate + "/0/1/"), std::string::npos);
}

TEST_F(StartFlightTest, AfterAMonthStepTheReserveBooksTheNewGridsFirstDeparture) {
    ASSERT_TRUE(signIn());
    auto screen = openDates("10029", "跟团游");
    const auto& departures = service->traveLines->TravelLines;
    const Travels first = departures.front();
    screen->calendarListView->rightArrowTapped();
    // The new month's cells, and with them the preselection, come after the arrow call, so the
    // selection can be read only once this has settled.
    settle();
    const auto booked = screen->calendarListView->travels;
    ASSERT_TRUE(booked);
    EXPECT_NE(booked->TravelLineDate, first.TravelLineDate);
    // The rows show the prices of the departure booked, never the earlier month's.
    EXPECT_EQ(row(*screen, 1)->priceLabel.lock()->text(), booked->PersonPrice + "元/人");
    EXPECT_EQ(row(*screen, 2)->priceLabel.lock()->text(), booked->ChildPrice + "元/人");
    // For a signed-in user the address is built within the click, so infoStr can be checked at
    // once.
    screen->ClickReserveButton();
    EXPECT_NE(service->infoStr->find("/" + booked->TravelLineDate + "/"), std::string::npos);
}

TEST_F(StartFlightTest, OrderAddressesFollowTheProductsClass) {
    auto screen = openDates("10029", "跟团游");
    // All the inputs are changed after the load, which shows that orderAddress reads the current
    // values each time it is called.
    service->productId = "321";
    service->traveLines->persons = std::make_shared<const nlohmann::json>("2");
    service->traveLines->childs = "1";
    screen->travels = departure("2015-07-01", "899", "599");
    const Settings& settings = Settings::current();
    // The path runs date, adults, children, adult price, child price, product. The whole page
    // address is passed as the url of touch_cookie on the same base.
    EXPECT_EQ(screen->orderAddress(), settings.bookingWebBase + "touch_cookie?url=" + settings.bookingWebBase +
                                          "touch_one/2015-07-01/2/1/899/599/321/0.html");
    // A free tour goes to the main site, with date and counts as query values and no prices.
    service->RavoTravelClassID = "自由行";
    EXPECT_EQ(screen->orderAddress(),
              settings.mainWebBase + "trip/wapproc_oneNew/321?goDate=2015-07-01&personNum=2&childNum=1");
}

TEST_F(StartFlightTest, ASignedOutUserIsTakenToThePageBuiltAfterSigningIn) {
    auto screen = openDates("10029", "跟团游");
    screen->ClickReserveButton();
    finishTransitions();
    ASSERT_TRUE(navigation->presentedViewController());
    // Abandoned: nothing is pushed.
    navigation->dismissViewController(false);
    settle();
    EXPECT_EQ(top(), screen);

    screen->ClickReserveButton();
    finishTransitions();
    // The child count changes while the gate is open. Finding "/2/1/" in the address then proves
    // that it was built after the sign-in and not at the click.
    service->traveLines->childs = "1";
    signInOnGate();
    auto web = std::dynamic_pointer_cast<RVProdcutWebVC>(top());
    ASSERT_TRUE(web);
    EXPECT_NE(service->infoStr->find("/2/1/"), std::string::npos);
    // The bar title is checked after the page has loaded, because by then it differs from the
    // title the page is pushed with in the reserve test.
    waitForPages(web);
    EXPECT_EQ(web->navigationItem()->title(), "填写订单");
}

TEST_F(StartFlightTest, TheCallButtonOffersTheHotlineAndAlertsOffAPhone) {
    auto facts = sys::Device::facts();
    // A model that is not a phone, set before the screen opens, leads to the alert at the end.
    facts.model = "iPad";
    sys::Device::setFacts(facts);
    auto screen = openDates("10029", "跟团游");
    // Recording starts before the click, since the click itself sends the event, ahead of any
    // choice in the menu.
    sdk::EventHooks::setRecording(true);
    screen->ClickCallButton();
    finishTransitions();
    ASSERT_FALSE(sdk::EventHooks::events().empty());
    EXPECT_EQ(sdk::EventHooks::events().back().name, "拨打电话");
    // The menu entry includes the hotline from the settings, in full-width brackets. The alert
    // about the device comes after this choice, not when the menu opens.
    ASSERT_TRUE(ui::tapText("拨打电话（" + Settings::current().hotline + "）"));
    finishTransitions();
    EXPECT_EQ(onlyAlertMessage(), "本设备不支持电话功能");
}

}  // namespace

}  // namespace ravo::test
