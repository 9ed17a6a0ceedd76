// The generic product detail and the older free-tour detail against the fixture servers:
// sections, tip routing, the "more" row and page sizing, the discount panel, the favourite
// through the login gate, book, call, share, and the free tour's detail → hotels → flights chain.
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "account/RVLoginVC.h"
#include "api/RVProductDetailService.h"
#include "booking/RVProdcutWebVC.h"
#include "booking/RVStartFlightVC.h"
#include "foundation/Settings.h"
#include "kit/AlertView.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/ScrollView.h"
#include "kit/TableView.h"
#include "kit/Window.h"
#include "parts/LoadingView.h"
#include "parts/RVLoadingFailedView.h"
#include "sale/RVBookingVC.h"
#include "sale/RVCostVC.h"
#include "sale/RVDistanceofTravelCell.h"
#include "sale/RVHotelListVC.h"
#include "sale/RVPreferentialVC.h"
#include "sale/RVProductDetailVC.h"
#include "sale/RVProductDtailCell.h"
#include "sale/RVRVVisaDetailVC.h"
#include "sale/RVSTFlightListVC.h"
#include "sale/RVSTProductVC.h"
#include "sdk/EventHooks.h"
#include "support/UiDriver.h"
#include "sys/Device.h"
#include "sys/Reachability.h"

namespace ravo::test {
namespace {

using nlohmann::json;

// Opens the two older product detail screens against a fixture server and checks what they show,
// open, report and send. A test that needs special data queues a replacement detail reply first
// and opens the screen afterwards, because opening is what sends the request. It then taps a view
// or calls the screen's own handlers, lets requests and animations settle, and looks at the top of
// the navigation stack, the recorded events or the request log. A queued reply serves one request,
// so a second opening gets the server's own data unless another is queued. Both screens share a
// base class, which lets one set of helpers serve them.
constexpr const char* kDetail = "/Api/MobileProduct501/GetProductDetailByID";
constexpr const char* kHotels = "/Api/MobileProduct501/GetHotelInfo";
constexpr const char* kFlights = "/Api/MobileProduct501/GetFlight";

// Matches the name and the screen together, since the same kind of action is reported under
// different screen names: the tips use 产品页 and the itinerary 产品详情页.
bool hasEvent(const std::string& name, const std::string& screen) {
    for (const auto& event : sdk::EventHooks::events()) {
        if (event.name == name && event.screenName == screen) return true;
    }
    return false;
}

class OlderDetailTest : public ScreenTest {
protected:
    // A detail reply of the older interface; `fields` replace its own.
    static json reply(const json& fields = json::object()) {
        // The defaults give three tips, no reviews, no itinerary days and an empty visa address,
        // so a test names just the fields it is about. Section counts elsewhere rest on the three
        // tips.
        json detail = {{"ProductID", "10001"},
                       {"ProductName", "测试邮轮五晚六天"},
                       {"RavoTravelClass", "跟团游"},
                       {"IsFavoriteProduct", "0"},
                       {"MinPrice", "6000"},
                       {"CheapPrice", "4999"},
                       {"MobilePrice", "0"},
                       {"GoDate", "2015-06-18"},
                       {"VisaUrl", ""},
                       {"JouneryURL", ""},
                       {"LstProductImg", {"http://img.example/a.png", "http://img.example/b.png"}},
                       {"TuiJianReasonDesc", {{{"Value", "短短的推荐理由"}}}},
                       {"DicTipsDesc", {{{"Key", "2"}, {"Value", "费用说明"}},
                                        {{"Key", "3"}, {"Value", "签证须知"}},
                                        {{"Key", "4"}, {"Value", "预订须知"}}}},
                       {"LstTravelJourneryBasic", json::array()},
                       {"TalkBackCount", "0"},
                       {"TalkBacks", json::array()}};
        // Replaces whole top-level values and merges nothing: passing DicTipsDesc with one entry
        // leaves one tip, not four. A null value is stored as null, which is different from an
        // absent key.
        for (const auto& [key, value] : fields.items()) detail[key] = value;
        return detail;
    }
    void answerDetail(const json& fields) {
        // Must run before the screen is opened. A reply queued later would be taken by the next
        // detail request instead, such as that of a following screen.
        server().inject(kDetail, devserver::Fault::replacePayload(oldReply(reply(fields))));
    }
    std::shared_ptr<RVProductDetailVC> openGeneric(const std::string& productId = "10001") {
        auto screen = std::make_shared<RVProductDetailVC>(serviceFor(productId));
        open(screen);
        return screen;
    }
    std::shared_ptr<RVSTProductVC> openFreeTour(const std::string& productId = "20007") {
        auto screen = std::make_shared<RVSTProductVC>(serviceFor(productId));
        // Set before opening, as the free tour puts this text in front of the breadcrumb it hands
        // to the pages it opens, giving for instance 首页->签证须知.
        screen->GAStr = "首页";
        open(screen);
        return screen;
    }
    // The screen refers to its table weakly, so the result is usable only while the screen's view
    // still holds the table. Callers keep the screen in a local variable for that reason.
    static std::shared_ptr<kit::TableView> table(OlderDetailScreen& screen) { return screen.tableViewProduct.lock(); }
    void backToRoot() {
        // Pops without animation, then settles, so that the next opening in a loop starts from the
        // root screen.
        navigation->popToRootViewController(false);
        settle();
    }
    static std::size_t photosShown(OlderDetailScreen& screen) { return screen.imageList->size(); }
};

// Works through the section arithmetic with the three default tips. The generic page has 3 + 5 = 8
// sections and the free tour 3 + 7 = 10; a review count other than 0 adds one to both, giving 9
// and 11.
TEST_F(OlderDetailTest, SectionsAreTheTipsPlusFiveOrSevenAndTheReviews) {
    const json review = {{"UserName", "李先生"}, {"Satisfaction", "98"}, {"TalkBackContent", "很好"}};
    struct Case {
        const char* count;
        int generic;
        int freeTour;
    };
    for (const Case& c : std::vector<Case>{{"0", 8, 10}, {"5", 9, 11}}) {
        SCOPED_TRACE(c.count);
        // The review itself is in the reply in both cases, so it is the count "0" that keeps the
        // review section away, not an empty list.
        const json fields = {{"TalkBackCount", c.count}, {"TalkBacks", {review}}};
        answerDetail(fields);
        auto generic = openGeneric();
        EXPECT_EQ(table(*generic)->numberOfSections(), c.generic);
        backToRoot();
        // Queued a second time because the generic screen has already used up the first reply.
        answerDetail(fields);
        auto freeTour = openFreeTour();
        EXPECT_EQ(table(*freeTour)->numberOfSections(), c.freeTour);
        // Of the two cases, 9 sections marks the one with reviews, where the title carries the
        // count and the first review is parsed into userTalk.
        if (c.generic == 9) {
            EXPECT_TRUE(ui::findLabel(freeTour->view(), "用户点评(5)"));
            EXPECT_EQ(freeTour->userTalk->UserName, "李先生");
        }
        backToRoot();
    }
}

// Written as a template so that an instance can be stored directly as the check of a table-driven
// case. The dynamic cast also accepts subclasses, and an empty pointer gives false.
template <class Screen>
bool isA(const std::shared_ptr<kit::ViewController>& screen) {
    return bool(std::dynamic_pointer_cast<Screen>(screen));
}

// The tip's Key picks the page: 2 the cost page, 3 a visa page, 4 the booking notes, while 5
// leaves the detail screen on top. For key 3 the visa address decides further: a filled one opens
// the web page, and an empty, null or absent one opens the native text page.
TEST_F(OlderDetailTest, ATipOpensThePageOfItsKind) {
    const std::string visaPage = "http://" + Settings::current().mainWebHost + "/visa/appvisa/10001";
    // Builds the override for a single tip. Without the second argument VisaUrl keeps the empty
    // default of the base reply, which is why the absent address needs a flag of its own.
    auto tip = [](const char* key, const json& visa = json::object()) {
        json fields = {{"DicTipsDesc", {{{"Key", key}, {"Value", "须知"}}}}};
        fields.update(visa);
        return fields;
    };
    struct Case {
        const char* name;
        json fields;
        std::function<bool(const std::shared_ptr<kit::ViewController>&)> opened;
        bool visaMissing = false;
    };
    const std::vector<Case> cases = {
        {"cost", tip("2"), isA<RVCostVC>},
        {"visa page", tip("3", {{"VisaUrl", visaPage}}),
         [&](const std::shared_ptr<kit::ViewController>& screen) {
             auto web = std::dynamic_pointer_cast<RVProdcutWebVC>(screen);
             return web && web->title() == "签证须知" && web->GAStr == "签证须知" &&
                    web->pdservice->infoStr == visaPage;
         }},
        {"empty visa address", tip("3", {{"VisaUrl", ""}}), isA<RVRVVisaDetailVC>},
        {"null visa address", tip("3", {{"VisaUrl", nullptr}}), isA<RVRVVisaDetailVC>},
        {"missing visa address", tip("3"), isA<RVRVVisaDetailVC>, true},
        {"booking notes", tip("4"), isA<RVBookingVC>},
        {"unknown kind", tip("5"), isA<RVProductDetailVC>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json detail = reply(c.fields);
        // Overrides can replace a key but not remove it, so the absent address is made by erasing
        // it from the finished reply. That is also why this test queues the reply itself instead
        // of using answerDetail.
        if (c.visaMissing) detail.erase("VisaUrl");
        server().inject(kDetail, devserver::Fault::replacePayload(oldReply(detail)));
        auto screen = openGeneric();
        recordEvents();
        // Five fixed sections, 0 to 4, come before the tips on the generic page, so the single tip
        // is section 5.
        screen->didSelectRowAtIndexPath(*table(*screen), kit::IndexPath::forRow(0, 5));
        settleFor();
        EXPECT_TRUE(c.opened(top()));
        // The generic page reports this one event name for whichever tip is chosen, the visa,
        // booking and unknown kinds included.
        EXPECT_TRUE(hasEvent("费用说明", "产品页"));
        backToRoot();
    }
}

// The itinerary page opens with its title and its event for all three addresses. What differs is
// loading: the javascript and file addresses send nothing, and the http page is fetched.
TEST_F(OlderDetailTest, TheItineraryPageOpensOnlyWebAddresses) {
    const std::string page = "http://" + Settings::current().mainWebHost + "/tourJouney/10001";
    const json days = {{{"Day", "1"}, {"DayTitle", {"上海", "1", "东京"}}}};
    for (const std::string& address : {std::string("javascript:alert(1)"), std::string("file:///etc/passwd"), page}) {
        SCOPED_TRACE(address);
        // The check below looks through the whole request log, so requests from the previous
        // address have to go first.
        server().clearRequests();
        answerDetail({{"JouneryURL", address}, {"LstTravelJourneryBasic", days}});
        auto screen = openGeneric();
        // Section 4 of the generic page holds the itinerary. The cell is fetched so that its tap
        // handler can be called directly.
        auto itinerary = std::dynamic_pointer_cast<RVDistanceofTravelCell>(
            table(*screen)->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 4)));
        ASSERT_TRUE(itinerary);
        itinerary->tapScrollView();
        settleFor();
        auto web = topAs<RVProdcutWebVC>();
        ASSERT_TRUE(web);
        EXPECT_EQ(web->title(), "参考行程");
        EXPECT_TRUE(hasEvent("参考行程", "产品详情页"));
        const bool loads = address == page;
        // Waits only where a load is expected. For the other addresses there is no event to wait
        // for, and the settling above has already given a wrong load time to show up.
        if (loads) runUntil([&] { return !server().requestsTo("/tourJouney/10001").empty(); });
        bool loaded = false;
        // Counts requests by server role and not by path, so a load of some other web page would
        // be noticed as well.
        for (const auto& request : server().requests()) loaded = loaded || request.role == devserver::Role::Web;
        EXPECT_EQ(loaded, loads);
        backToRoot();
    }
}

// With seven fixed sections the free tour's first tip is section 7. Its native visa page is
// reported as 签证须知, while the web page reports no event and carries the breadcrumb instead.
TEST_F(OlderDetailTest, TheFreeTourRoutesVisaTipsWithItsOwnEventsAndBreadcrumb) {
    answerDetail({{"DicTipsDesc", {{{"Key", "3"}}}}, {"VisaUrl", ""}});
    auto screen = openFreeTour();
    recordEvents();
    screen->didSelectRowAtIndexPath(*table(*screen), kit::IndexPath::forRow(0, 7));
    settleFor();
    EXPECT_TRUE(topAs<RVRVVisaDetailVC>());
    EXPECT_TRUE(hasEvent("签证须知", "产品页"));
    backToRoot();

    answerDetail({{"DicTipsDesc", {{{"Key", "3"}}}}, {"VisaUrl", "http://example.com/visa"}});
    screen = openFreeTour();
    // The last check wants an empty event list, so the event from the first half must not be in
    // it, nor anything reported while this screen was opening.
    recordEvents();
    screen->didSelectRowAtIndexPath(*table(*screen), kit::IndexPath::forRow(0, 7));
    settleFor();
    auto web = topAs<RVProdcutWebVC>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->GAStr, "首页->签证须知");
    EXPECT_TRUE(sdk::EventHooks::events().empty());
}

// Checks the toggle and the sizes that follow from it. The table frame is as high as its content
// plus tableExtra, and the page adds three quarters of the screen width less pageLess. At width
// 320 the page is 240 higher than the table; at 375 it is 281.25 - 11 = 270.25 higher.
TEST_F(OlderDetailTest, TheMoreRowExpandsTheReasonAndThePageFollowsTheTable) {
    // 1200 characters, enough to overflow the collapsed row at both widths, so that the "more" row
    // appears.
    const std::string longReason(40 * 30, 'x');
    struct Case {
        const char* name;
        double width, height;
        double tableExtra, pageLess;
    };
    const std::vector<Case> devices = {{"4-inch", 320, 568, 0, 0}, {"other", 375, 667, 10, 11}};
    for (const Case& device : devices) {
        SCOPED_TRACE(device.name);
        auto facts = sys::Device::facts();
        facts.screenWidth = device.width;
        facts.screenHeight = device.height;
        facts.scale = 2;
        // The device facts are set before the screen is opened, so that its layout is computed
        // from them.
        sys::Device::setFacts(facts);
        answerDetail({{"TuiJianReasonDesc", {{{"Value", longReason}}}}});
        auto screen = openGeneric();
        auto list = table(*screen);
        ASSERT_EQ(list->numberOfRowsInSection(3), 2);
        auto more = list->cellForRowAtIndexPath(kit::IndexPath::forRow(1, 3));
        ASSERT_TRUE(more);
        EXPECT_EQ(more->textLabel()->text(), "查看更多");
        // Taken before the first tap, as the reference for both the expanded height and the return
        // to the collapsed one.
        const double collapsed = list->rectForRowAtIndexPath(kit::IndexPath::forRow(0, 3)).height();
        screen->didSelectRowAtIndexPath(*list, kit::IndexPath::forRow(1, 3));
        settle();
        EXPECT_TRUE(screen->pdservice->ClickMoreCell);
        EXPECT_EQ(list->cellForRowAtIndexPath(kit::IndexPath::forRow(1, 3))->textLabel()->text(), "收起更多");
        EXPECT_GT(list->rectForRowAtIndexPath(kit::IndexPath::forRow(0, 3)).height(), collapsed);
        EXPECT_TRUE(hasEvent("查看更多", "产品详情页"));
        EXPECT_DOUBLE_EQ(list->frame().height(), list->contentSize().height + device.tableExtra);
        auto page = screen->scrollView.lock();
        EXPECT_DOUBLE_EQ(page->contentSize().height,
                         list->frame().height() + device.width * 3 / 4 - device.pageLess);
        // The same row collapses the text again, and the height must come back to exactly the
        // value measured at the start.
        screen->didSelectRowAtIndexPath(*list, kit::IndexPath::forRow(1, 3));
        EXPECT_FALSE(screen->pdservice->ClickMoreCell);
        EXPECT_DOUBLE_EQ(list->rectForRowAtIndexPath(kit::IndexPath::forRow(0, 3)).height(), collapsed);
        backToRoot();
    }
    // With no reason at all the section has neither the text row nor the "more" row.
    answerDetail({{"TuiJianReasonDesc", json::array()}});
    EXPECT_EQ(table(*openGeneric())->numberOfRowsInSection(3), 0);
}

// The panel and its backdrop hang on the window and not in the screen's view, so they have to be
// taken off explicitly, both when the user closes the panel and when the screen goes away while it
// is open.
TEST_F(OlderDetailTest, ClosingTheDiscountPanelTakesItOffTheWindow) {
    auto screen = openGeneric();
    ASSERT_EQ(screen->pdservice->PrefernentialArrayList.size(), 2u);
    // Opening three times shows that a closed panel leaves nothing behind: the third round must
    // still find one RVPreferentialVC view inside it, not three.
    for (int i = 0; i < 3; ++i) {
        screen->didSelectRowAtIndexPath(*table(*screen), kit::IndexPath::forRow(0, 1));
        settle();
        ASSERT_EQ(screen->PreferentialViewShow->window(), window);
        EXPECT_DOUBLE_EQ(screen->PreferentialViewShow->frame().x(), 40);
        EXPECT_EQ(screen->rvPreFerVC->preferTableView->numberOfRowsInSection(0), 2);
        EXPECT_EQ(viewsOf<RVPreferentialVC>(screen->PreferentialViewShow).size(), 1u);
        // The panel starts at x = 40, so a tap at x = 20 lands beside it, on the backdrop.
        ui::tapAt({20, 300});
        advance(0.5);
        EXPECT_FALSE(screen->PreferentialViewShow->window());
        EXPECT_FALSE(screen->subView->window());
    }
    EXPECT_TRUE(hasEvent("优惠活动", "产品详情页"));
    screen->preMessageShow();
    // Held here so that both views outlive the screen and can still be asked for their window
    // after it has been released.
    auto panel = screen->PreferentialViewShow;
    auto backdrop = screen->subView;
    navigation->popViewController(false);
    screen.reset();
    settle();
    EXPECT_FALSE(panel->window());
    EXPECT_FALSE(backdrop->window());
}

// A favourite tapped while logged out is held back until the login succeeds and is then sent
// without a second tap. Once logged in, the next tap removes the favourite with no login in
// between.
TEST_F(OlderDetailTest, TheFavouriteGoesThroughTheLoginGateThenFlips) {
    auto screen = openGeneric();
    auto summary = std::dynamic_pointer_cast<RVProductDtailCell>(
        table(*screen)->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(summary);
    summary->ClickAttentionButton();
    settle();
    auto login = std::dynamic_pointer_cast<kit::NavigationController>(navigation->presentedViewController());
    ASSERT_TRUE(login);
    EXPECT_TRUE(requestsTo("/Api/MobileUser450/AddFavoriteProduct").empty());
    std::dynamic_pointer_cast<RVLoginVC>(login->viewControllers().front())->loginWithUserName(kDemoUser, kDemoPassword);
    // The gate's block runs once the user record is stored, after the replies.
    ASSERT_TRUE(runUntil([&] { return !requestsTo("/Api/MobileUser450/AddFavoriteProduct").empty(); }));
    settleFor();
    const auto added = requestsTo("/Api/MobileUser450/AddFavoriteProduct");
    // Exactly one request, for the product that was tapped: the held action must not run twice.
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]["ProductID"], "10001");
    EXPECT_EQ(screen->pdservice->product->IsFavoriteProduct, "1");
    EXPECT_TRUE(hasEvent("关注", "产品详情页"));

    // Fetched from the table again, so that the title is read from the cell now standing for the
    // row and not from one kept since before the change.
    summary = std::dynamic_pointer_cast<RVProductDtailCell>(
        table(*screen)->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0)));
    EXPECT_EQ(summary->ActionButton.lock()->titleForState(kit::ControlState::Normal), "已关注");
    summary->ClickAttentionButton();
    settleFor();
    EXPECT_EQ(requestsTo("/Api/MobileUser450/DeleteFavoriteProduct").size(), 1u);
    EXPECT_EQ(screen->pdservice->product->IsFavoriteProduct, "0");
}

TEST_F(OlderDetailTest, BookCallAndShare) {
    // The travel class chooses the share address. This 自助游 reply serves the first opening; the
    // second screen gets the server's own data, whose class leads to the other host and path.
    answerDetail({{"RavoTravelClass", "自助游"}, {"ProductID", "10001"}});
    auto screen = openGeneric();
    screen->ClickshareButton();
    ASSERT_FALSE(sdk::EventHooks::shares().empty());
    const auto& share = sdk::EventHooks::shares().back();
    EXPECT_EQ(share.url, "http://" + Settings::current().webSiteHost + "/trip/wap/10001.html");
    EXPECT_EQ(share.text, "测试邮轮五晚六天 快来看看");
    backToRoot();

    screen = openGeneric();
    screen->ClickshareButton();
    EXPECT_EQ(sdk::EventHooks::shares().back().url,
              "http://" + Settings::current().tourShareHost + "/waptour-10001.html");
    screen->ClickYudingButton();
    settle();
    auto departure = topAs<RVStartFlightVC>();
    ASSERT_TRUE(departure);
    // The departure page receives the very same service object, so it works on the product already
    // loaded here.
    EXPECT_EQ(departure->productService, screen->pdservice);
    EXPECT_TRUE(hasEvent("立即预订", "产品页"));
    navigation->popViewController(false);
    screen->ClickCallPhoneButton();
    settle();
    EXPECT_TRUE(ui::tapText("拨打电话（" + Settings::current().hotline + "）"));
    EXPECT_TRUE(hasEvent("电话咨询", "产品页"));
}

// Covers two ways of not loading. Offline raises an alert and sends nothing; a server error shows
// a retry view in place of the bottom bar.
TEST_F(OlderDetailTest, OfflineSendsNothingAndAFailedLoadRetries) {
    sys::Reachability::setOverride(false);
    auto offline = openGeneric();
    EXPECT_TRUE(requestsTo(kDetail).empty());
    ASSERT_EQ(ui::alerts().size(), 1u);
    EXPECT_EQ(ui::alerts()[0]->message(), "当前暂无网络");
    ui::tapAlertButton(ui::alerts()[0], "确定");
    // Clears the override rather than setting it to true, which hands the answer back to the real
    // check.
    sys::Reachability::setOverride(std::nullopt);
    backToRoot();

    server().inject(kDetail, devserver::Fault::httpStatus(500).withBody("<html>服务器错误</html>"));
    auto screen = openGeneric();
    EXPECT_TRUE(screen->BottomView.lock()->isHidden());
    auto retry = viewsOf<RVLoadingFailedView>(screen->view());
    ASSERT_EQ(retry.size(), 1u);
    ASSERT_TRUE(ui::tap(retry[0]));
    settleFor();
    // The failed request and its retry make two; the offline attempt added none.
    EXPECT_EQ(requestsTo(kDetail).size(), 2u);
    EXPECT_FALSE(screen->BottomView.lock()->isHidden());
    EXPECT_EQ(photosShown(*screen), 4u);
}

// Three requests run one after another: detail, then hotels, then flights. The order is read from
// the log, and the rows of the hotel and flight sections are then opened.
TEST_F(OlderDetailTest, TheFreeTourLoadsDetailHotelsAndFlightsInTurn) {
    auto screen = openFreeTour();
    std::vector<std::string> paths;
    for (const auto& request : server().requests()) {
        // Keeps just the product interface, since the log also holds other requests such as those
        // for web pages.
        if (request.path.find("/Api/MobileProduct501/") == 0) paths.push_back(request.path);
    }
    // Must be an assertion that stops the test, because the next check builds an iterator three
    // places in.
    ASSERT_GE(paths.size(), 3u);
    EXPECT_EQ(std::vector(paths.begin(), paths.begin() + 3), (std::vector<std::string>{kDetail, kHotels, kFlights}));
    const double width = screen->view()->frame().width();
    const auto detail = requestsTo(kDetail)[0];
    EXPECT_EQ(detail["RavoTravelClass"], "自由行");
    // The picture width goes out as text and doubled, the hotel width below as a plain number: a
    // 320 wide view sends "640" here and 320 there.
    EXPECT_EQ(detail["ProductPicWidth"], std::to_string(long(width) * 2));
    EXPECT_EQ(requestsTo(kHotels)[0]["Width"], long(width));
    const auto flights = requestsTo(kFlights)[0];
    EXPECT_EQ(flights["presonnum"], 1);
    EXPECT_EQ(flights["childnum"], 0);
    EXPECT_EQ(screen->pdservice->hotelDataList->size(), 3u);
    auto list = table(*screen);
    EXPECT_DOUBLE_EQ(list->rectForRowAtIndexPath(kit::IndexPath::forRow(0, 3)).height(), 140);
    EXPECT_DOUBLE_EQ(list->rectForRowAtIndexPath(kit::IndexPath::forRow(0, 5)).height(), 64);

    screen->didSelectRowAtIndexPath(*list, kit::IndexPath::forRow(0, 3));
    settleFor();
    EXPECT_TRUE(topAs<RVHotelListVC>());
    navigation->popViewController(false);
    screen->didSelectRowAtIndexPath(*list, kit::IndexPath::forRow(0, 5));
    settleFor();
    EXPECT_TRUE(topAs<RVSTFlightListVC>());
    EXPECT_TRUE(hasEvent("交通信息", "产品详情页"));
}

// A failure at the last step counts as a failure of the whole page: no section is shown although
// detail and hotels had arrived, and the retry starts again from the detail.
TEST_F(OlderDetailTest, AFailedFlightRequestRetriesTheWholeChainAndShowsEachPhotoOnce) {
    server().inject(kFlights, devserver::Fault::httpStatus(500).withBody("<html>服务器错误</html>"));
    auto screen = openFreeTour();
    EXPECT_TRUE(screen->BottomView.lock()->isHidden());
    EXPECT_EQ(table(*screen)->numberOfSections(), 0);
    auto retry = viewsOf<RVLoadingFailedView>(screen->view());
    ASSERT_EQ(retry.size(), 1u);
    ASSERT_TRUE(ui::tap(retry[0]));
    settleFor();
    EXPECT_EQ(requestsTo(kDetail).size(), 2u);
    EXPECT_EQ(requestsTo(kHotels).size(), 2u);
    EXPECT_EQ(requestsTo(kFlights).size(), 2u);
    EXPECT_GT(table(*screen)->numberOfSections(), 0);
    // The detail has been received twice by now. The list must be rebuilt and not extended, so it
    // holds 4 photos and not 8.
    EXPECT_EQ(photosShown(*screen), 4u);
}

}  // namespace
}  // namespace ravo::test
