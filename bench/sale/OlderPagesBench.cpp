// The older product pages against the 16.7 ms budget of a frame at 60 frames a second (a 375 x
// 667 screen at scale 2): the generic detail from its reply to the first rendered frame; a
// page of 20 reviews with photos from its reply to the frame that shows it appended; twelve
// booking notes from their reply until every note has been laid out and measured (the 0.2 s
// the screen then waits before its reload is left out) and drawn. Requests are held, not sent:
// each iteration answers the one it wants. Each frame is reported beside the floor (FrameMeter).
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "FrameMeter.h"
#include "HeldScreen.h"
#include "api/RVProductDetailService.h"
#include "sale/RVBookingVC.h"
#include "sale/RVProductDetailVC.h"
#include "sale/RVUserReviewVC.h"

namespace {

using nlohmann::json;
using ravo::bench::HeldScreen;
using ravo::bench::oldReply;
using ravo::bench::serviceFor;

json reviews(int count) {
    json list = json::array();
    for (int i = 0; i < count; ++i) {
        json photos = json::array();
        for (int p = 0; p < i % 4; ++p)
            photos.push_back({{"Url", "http://127.0.0.1:9/review/" + std::to_string(i * 4 + p) + ".png"}});
        list.push_back({{"UserName", "游客" + std::to_string(i)},
                        {"Satisfaction", "98"},
                        {"TalkBackTime", "2015-06-18"},
                        {"TalkBackContent", "行程安排合理，导游很专业，酒店干净舒适，早餐种类丰富，下次还会选择。"},
                        {"CommentImages", photos}});
    }
    return list;
}

net::Response detailReply() {
    json tips = {{{"Key", "2"}, {"Value", "费用说明"}}, {{"Key", "3"}, {"Value", "签证须知"}},
                 {{"Key", "4"}, {"Value", "预订须知"}}};
    json days = json::array();
    for (int d = 1; d <= 7; ++d)
        days.push_back({{"Day", std::to_string(d)}, {"DayTitle", {"上海", "1", "东京"}}, {"SpotTitle", "浅草寺"}});
    return oldReply({{"ProductID", "10001"},
                     {"ProductName", "歌诗达邮轮大西洋号 日本福冈长崎 5晚6天 上海往返"},
                     {"ProductCode", "RV10001"},
                     {"StartCity", "上海"},
                     {"RavoTravelClass", "跟团游"},
                     {"IsFavoriteProduct", "0"},
                     {"MinPrice", "6999"},
                     {"CheapPrice", "5999"},
                     {"MobilePrice", "100"},
                     {"CheapTips", {"早订优惠", "老带新立减", "儿童特价"}},
                     {"GoTravelNum", "1234人出行"},
                     {"GoDate", "2015-06-18"},
                     {"LstProductImg", {"http://127.0.0.1:9/a.png", "http://127.0.0.1:9/b.png"}},
                     {"TuiJianReasonDesc", {{{"Value", std::string(600, 'x')}}}},
                     {"DicTipsDesc", tips},
                     {"LstTravelJourneryBasic", days},
                     {"TalkBackCount", "20"},
                     {"TalkBacks", reviews(1)}});
}

void BM_DetailReplyToFirstFrame(benchmark::State& state) {
    HeldScreen screen;
    const net::Response reply = detailReply();
    ravo::bench::FrameMeter meter(state);
    for (auto _ : state) {
        screen.navigation->popToRootViewController(false);
        screen.push(std::make_shared<ravo::RVProductDetailVC>(serviceFor("10001")));
        meter.time([&] {
            screen.answer(reply);
            screen.frame();
        });
    }
    meter.report();
}
BENCHMARK(BM_DetailReplyToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReviewPageAppendedToFrame(benchmark::State& state) {
    HeldScreen screen;
    auto service = serviceFor("10001");
    auto page = ravo::RVUserReviewVC::initWithServiceForReview(service);
    screen.push(page);
    screen.answer(oldReply({{"TalkBacks", reviews(20)}, {"TalkBackCount", "40"}}));
    screen.frame();
    const auto firstPage = service->UserReviewArrayList;
    const net::Response next = oldReply({{"TalkBacks", reviews(20)}, {"TalkBackCount", "40"}});
    ravo::bench::FrameMeter meter(state);
    for (auto _ : state) {
        service->UserReviewArrayList = firstPage;
        page->nCurrentPage = 2;
        page->loadData();
        meter.time([&] {
            screen.answer(next);
            screen.frame();
        });
    }
    meter.report();
    if (service->UserReviewArrayList.size() != 40) state.SkipWithError("reviews lost");
}
BENCHMARK(BM_ReviewPageAppendedToFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TwelveNotesMeasured(benchmark::State& state) {
    HeldScreen screen;
    json notes = json::array();
    for (int i = 1; i <= 12; ++i)
        notes.push_back({{"Title", "预订须知（" + std::to_string(i) + "）"},
                         {"Desc", "第" + std::to_string(i) + "条：请仔细阅读本条款。\r\n<p><b>重要</b>：出发前请携带有效证件。</p>"}});
    const net::Response reply = oldReply({{"List", notes}});
    ravo::bench::FrameMeter meter(state);
    for (auto _ : state) {
        screen.navigation->popToRootViewController(false);
        auto service = serviceFor("10001");
        screen.push(ravo::RVBookingVC::initWithServiceForBooking(service));
        bool measured = false;
        meter.time([&] {
            screen.answer(reply);
            measured = sys::RunLoop::main().runUntil([&] { return service->endReload; });
            screen.frame();
        });
        if (!measured) {
            state.SkipWithError("notes not measured");
            break;
        }
    }
    meter.report();
}
BENCHMARK(BM_TwelveNotesMeasured)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
