// The product-detail screens on a 375 x 667 screen at scale 2, against the 16.7 ms budget of a
// frame at 60 frames a second (the figures are frame times; the budget is the reference):
// - the detail reply received (base64, DES, JSON, model) to the laid-out screen's first frame,
//   for the group tour and the free tour;
// - one scroll step of the itinerary tab of a 14-day trip with three days open;
// - the free tour's package tab with three hotels laid out and drawn;
// - a reload of the reviews tab holding 200 reviews, each row measured with a cell.
// Requests are held, not sent: each benchmark answers the ones it needs.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FrameMeter.h"
#include "HeldScreen.h"
#include "api/RVProductService.h"
#include "detail/RVFTProductDetailVC.h"
#include "detail/RVSTProductDetailVC.h"
#include "detail/RVSTmenuView.h"
#include "kit/Button.h"
#include "kit/NavigationController.h"
#include "kit/Storyboard.h"
#include "kit/TableView.h"
#include "kit/Window.h"
#include "model/UserReviewM.h"

namespace {

using nlohmann::json;
using ravo::bench::newReply;

// All pictures share this loopback address. Requests are held, so nothing has to listen there.
constexpr const char* kPhoto = "http://127.0.0.1:9/img/scene01.png";

// The content of the first reply a detail screen needs, used for both tours. In nlohmann's brace
// syntax a list made up only of pairs that start with a string becomes an object and other lists
// become arrays: CheapTips is an array of five strings, while ProductFeature is an object.
// Regrouping the braces can silently change the shape.
json detailPayload() {
    json photos = json::array();
    for (int i = 0; i < 4; ++i) photos.push_back({{"ImgUrl", kPhoto}});
    std::string reason;
    // The sentence is repeated four times so that the reason is long enough to wrap over several
    // lines.
    for (int i = 0; i < 4; ++i) reason += "精选本州经典线路，东京、富士山、箱根、京都、奈良、大阪一次玩遍。";
    return {{"CheapPrice", "2999"},
            {"MinPrice", "3999"},
            {"CheapTips", {"手机特惠", "早订优惠", "老带新立减", "儿童特价", "限时抢购"}},
            {"GoCity", "上海"},
            {"GoDate", "11-19,11-26,12-03"},
            {"PicList", photos},
            {"ProductFeature", {{"Desc", "【产品特色】富士山下温泉旅馆一晚；京都古寺深度游。"},
                                {"PicList", {{{"ImgUrl", kPhoto}}, {{"ImgUrl", kPhoto}}, {{"ImgUrl", kPhoto}}}}}},
            {"ProductName", "精选日本本州深度7日游"},
            {"TuiJianReason", {{"Name", "产品经理 小悦"}, {"PicUrl", kPhoto}, {"Desc", reason}}},
            {"ProductType", "跟团游"},
            {"IsFavoriteProductP", "0"},
            {"ProductCode", "RV30001"},
            {"IsPraise", "1"}};
}

// One section of a day's itinerary. The pictures go under one of two keys: index 0 puts three in
// TripPicList and leaves imageList empty, while later indexes put four in imageList and leave
// TripPicList null. A day with indexes 0 to 2 therefore carries 3 + 4 + 4 = 11 pictures.
json part(int day, int index) {
    json pictures = json::array();
    for (int i = 0; i < (index == 0 ? 3 : 4); ++i) pictures.push_back(kPhoto);
    return {{"TripName", "第" + std::to_string(day) + "天 第" + std::to_string(index + 1) + "段"},
            {"Traffic", {"上海", "1", "东京"}},
            {"TripPicList", index == 0 ? pictures : json()},
            {"imageList", index == 0 ? json::array() : pictures},
            {"Dinner", "含早餐 午餐 晚餐"},
            {"House", "东京新宿华盛顿酒店或同级"},
            {"ViewSpot", "浅草寺、银座、东京塔"},
            {"Description", "游览浅草寺、银座和东京塔，自由拍照留念，晚上入住酒店休息。"},
            {"Shopping", "免税店（约60分钟）"},
            {"FriendPrompt", "集合时间以导游通知为准，请随身携带护照。"}};
}

// The content behind the free tour's package tab: an outbound and a return flight, three hotels
// that differ only in Hid, and one extra product. ListFlight is a single object here, not an
// array.
json packagePayload() {
    json flights = json::array();
    for (const char* name : {"去程", "回程"}) {
        flights.push_back({{"Name", name},
                           {"ListFlight", {{"StartPort", "上海浦东国际机场"}, {"EndPort", "普吉国际机场"},
                                           {"CompanyName", "东方航空"}, {"StartTime", "08:30"}, {"EndTime", "12:45"}}}});
    }
    json hotels = json::array();
    for (int i = 0; i < 3; ++i) {
        hotels.push_back({{"Hname", "普吉岛卡塔海滩度假村"}, {"Rname", "豪华大床房"}, {"Star", "5"}, {"Breakfast", "含双早"},
                          {"Address", "普吉岛卡伦海滩路100号"}, {"Hsynopsis", "酒店位于海滩边，步行即可到达沙滩。"},
                          {"HotelImages", {kPhoto, kPhoto, kPhoto}}, {"Cx", "1"}, {"Hid", std::to_string(i)}});
    }
    return {{"ListFlights", flights},
            {"ListHotelS", hotels},
            {"OtherProduct", {{"Name", "接送机服务"}, {"Price", "120"}, {"Unit", "元/人"}, {"UserTime", "到达当天"},
                              {"Desc", "机场至酒店单程接送。"}, {"Num", {"1"}}}}};
}

// Builds the models directly, without a reply. Photos cycle through 0 to 5, and even indexes get
// the long text, odd ones the short. As 6 is even the two cycles keep step, giving six kinds of
// row: long text with 0, 2 or 4 photos and short text with 1, 3 or 5.
std::vector<ravo::UserReviewM> reviews(int count) {
    std::vector<ravo::UserReviewM> out;
    for (int i = 0; i < count; ++i) {
        json photos = json::array();
        for (int p = 0; p < i % 6; ++p) photos.push_back({{"Url", kPhoto}});
        out.push_back(ravo::UserReviewM::productUserReviewWithDict(
            {{"UserName", "游客" + std::to_string(i)}, {"Satisfaction", "98"}, {"TalkBackTime", "2015-06-01"},
             {"TalkBackContent", i % 2 ? "行程安排合理，导游很专业。" : "酒店干净舒适，早餐种类丰富，性价比很高，温泉旅馆的体验尤其难忘，下次还会再来。"},
             {"CommentImages", photos}}));
    }
    return out;
}

// Both lists get one entry for each day, so they stay the same length. Fourteen days make 14 * 3 =
// 42 itinerary sections.
json tripPayload(int days) {
    json list = json::array();
    json simple = json::array();
    for (int d = 1; d <= days; ++d) {
        list.push_back({{"DescriptionList", {part(d, 0), part(d, 1), part(d, 2)}}});
        simple.push_back({{"Day", std::to_string(d)}, {"DayTitle", {"上海", "1", "东京"}}, {"SpotTitle", "浅草寺、银座"}});
    }
    json trip = {{"TripName", "线路A"}, {"TripDays", std::to_string(days)}, {"FitDate", "每周一、三、五出发"},
                 {"DayDescriptionList", list}};
    return {{"TripList", {trip}}, {"SimpleTripList", {{{"List", simple}}}}};
}

// A detail screen on a navigation stack in a visible window; its requests are held.
template <class Screen>
struct DetailBench : ravo::bench::HeldScreen {
    // Only the pointers are kept, so the strings must outlive the bench; the callers pass
    // literals.
    DetailBench(const char* storyboard, const char* identifier) : storyboard(storyboard), identifier(identifier) {}
    // Lets go of the screen while the base class, with its navigation stack, still exists.
    ~DetailBench() { screen.reset(); }
    // A new screen pushed; its detail request is held.
    void open() {
        // From the second call on, the previous screen is popped first, so the stack does not grow
        // with the iterations. Clearing the held request keeps the next answer from reaching the
        // old screen.
        if (screen) navigation->popViewController(false);
        held.reset();
        // The cast gives null when the identifier belongs to a controller of another class, so the
        // storyboard names and Screen have to match.
        screen = std::dynamic_pointer_cast<Screen>(
            kit::Storyboard::storyboardWithName(storyboard)->instantiateViewControllerWithIdentifier(identifier));
        auto service = std::make_shared<ravo::RVProductService>();
        service->productId = "30001";
        // The service, with its product id, goes in before the push, so it is already there when
        // the screen comes up.
        screen->setService(service);
        navigation->pushViewController(screen, false);
        frame();
    }
    // The held request gets the reply; the screen takes it, lays out and is drawn.
    void answer(const net::Response& response) {
        // The qualified name is needed: this method hides the base's, and a plain call would
        // recurse.
        HeldScreen::answer(response);
        frame();
    }
    void selectTab(long tab) {
        // Selects the tab through the button's own action, as a tap would. A tag without a button
        // changes nothing, and only the frame is drawn.
        if (auto button = std::dynamic_pointer_cast<kit::Button>(screen->menuView->viewWithTag(tab)))
            button->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
        frame();
    }

    const char* storyboard;
    const char* identifier;
    // Null until the first open().
    std::shared_ptr<Screen> screen;
};

using GroupTourBench = DetailBench<ravo::RVFTProductDetailVC>;
using FreeTourBench = DetailBench<ravo::RVSTProductDetailVC>;

// From the detail reply to the first painted frame; opening the screen is not timed.
template <class Bench>
void replyToFirstFrame(benchmark::State& state, Bench& bench) {
    // The reply is built once, before the loop, so that enciphering it stays out of the frame
    // times.
    const net::Response reply = newReply(detailPayload());
    ravo::bench::FrameMeter meter(state);
    for (auto _ : state) {
        // Each pass needs a new screen with its own held request, because the first answer uses
        // the request up.
        bench.open();
        meter.time([&] { bench.answer(reply); });
    }
    meter.report();
    // Without a product in the service the reply was never taken in, and the times would be those
    // of an empty screen.
    if (!bench.screen->service->prodcut) state.SkipWithError("detail lost");
}

void BM_GroupTourDetailReplyToFirstFrame(benchmark::State& state) {
    GroupTourBench bench("RVFTProductDetail", "FTProductDetail");
    replyToFirstFrame(state, bench);
}
BENCHMARK(BM_GroupTourDetailReplyToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ItineraryScrollStep(benchmark::State& state) {
    GroupTourBench bench("RVFTProductDetail", "FTProductDetail");
    bench.open();
    bench.answer(newReply(detailPayload()));
    // The replies follow the order in which the screen asks: the detail first, then the trip.
    // Swapping them would hand the wrong content to the held request.
    bench.answer(newReply(tripPayload(14)));
    auto& screen = *bench.screen;
    // Indexes 0, 5 and 10 are days 1, 6 and 11, so the trip needs at least eleven days. They are
    // marked before the tab is selected, so its first layout already has them open.
    for (std::size_t day : {0, 5, 10}) (*screen.service->spreadList)[day] = "yes";
    bench.selectTab(2);
    auto& table = *screen.tableView;
    const double top = table.minimumContentOffset().y;
    const double end = table.maximumContentOffset().y;
    double y = top;
    ravo::bench::FrameMeter meter(state);
    for (auto _ : state) {
        // Each step moves 40 points and returns to the top once past the end. With a range of 0 to
        // 100 the offsets run 40, 80, 0, 40.
        y += 40;
        if (y > end) y = top;
        meter.time([&] {
            table.setContentOffset({0, y});
            bench.frame();
        });
    }
    meter.report();
    state.counters["rows"] = static_cast<double>(table.numberOfSections());
    state.counters["content"] = table.contentSize().height;
}
BENCHMARK(BM_ItineraryScrollStep)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FreeTourDetailReplyToFirstFrame(benchmark::State& state) {
    FreeTourBench bench("RVSTProductDetail", "STProductDetailVC");
    replyToFirstFrame(state, bench);
}
BENCHMARK(BM_FreeTourDetailReplyToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PackageTabWithThreeHotels(benchmark::State& state) {
    FreeTourBench bench("RVSTProductDetail", "STProductDetailVC");
    bench.open();
    bench.answer(newReply(detailPayload()));
    // The free tour takes three replies before this tab can be drawn; the empty list stands
    // between the detail and the package and has to be answered for the package to be next.
    bench.answer(newReply({{"List", json::array()}}));
    bench.answer(newReply(packagePayload()));
    bench.selectTab(2);
    auto& table = *bench.screen->tableView;
    ravo::bench::FrameMeter meter(state);
    for (auto _ : state) {
        meter.time([&] {
            // Without the reload, later passes would draw a table that is already laid out.
            table.reloadData();
            bench.frame();
        });
    }
    meter.report();
    // Reads 3 when the package reply reached the screen, a quick check on what was timed.
    state.counters["hotels"] = static_cast<double>(bench.screen->arrayHotel.size());
}
BENCHMARK(BM_PackageTabWithThreeHotels)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReviewsReloadOf200(benchmark::State& state) {
    FreeTourBench bench("RVSTProductDetail", "STProductDetailVC");
    bench.open();
    bench.answer(newReply(detailPayload()));
    // The reviews are put straight into the screen before its tab is selected, so the first layout
    // finds all 200 without a further reply.
    bench.screen->arrayTalks = reviews(200);
    bench.selectTab(4);
    auto& table = *bench.screen->tableView;
    ravo::bench::FrameMeter meter(state);
    for (auto _ : state) {
        meter.time([&] {
            table.reloadData();
            bench.frame();
        });
    }
    meter.report();
    state.counters["rows"] = static_cast<double>(table.numberOfRowsInSection(1));
}
BENCHMARK(BM_ReviewsReloadOf200)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
