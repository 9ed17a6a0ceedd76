// The special sale against the 16.7 ms budget of a frame at 60 frames a second (a 375 x 667
// screen at scale 2): the detail from its reply to the first rendered frame; on the order form
// (three shares of two), a tap on the travellers' plus to the re-rendered form with six traveller
// rows. Requests are held, not sent: each iteration answers the one it wants. Each frame is
// reported beside the floor (FrameMeter).
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "FrameMeter.h"
#include "HeldScreen.h"
#include "api/RVProductDetailService.h"
#include "kit/IndexPath.h"
#include "kit/TableView.h"
#include "model/RVTemaiProductDetail5_3.h"
#include "model/Travels.h"
#include "sale/RVSSOrderDetailVC.h"
#include "sale/RVSSProductDetailVC.h"
#include "sale/RVTodoAddToursCell.h"

namespace {

using nlohmann::json;
using ravo::bench::HeldScreen;
using ravo::bench::newReply;
using ravo::bench::serviceFor;

// One fixture for both benchmarks: wrapped by newReply it is the reply the detail screen receives,
// and parsed straight by RVTemaiProductDetail5_3::productDetail it is the product the order form
// starts from. A key changed here therefore changes both measurements.
json saleDetail() {
    json photos = json::array();
    for (int i = 0; i < 5; ++i) photos.push_back({{"imgPath", "http://127.0.0.1:9/sale/" + std::to_string(i) + ".png"}});
    return {{"GoDate", "2015-06-18"},
            {"Reason", "<p><b>特卖理由</b>：歌诗达大西洋号日韩5日限时特价，名额有限，售完即止。</p>"},
            {"RavoProductID", "9001"},
            {"RavoProductName", "特卖会：歌诗达邮轮大西洋号 日本福冈长崎 5晚6天 上海往返"},
            {"RavoProductPicUrl", photos},
            {"MinPrice", "3999"},
            {"MaxPrice", "5999"},
            {"StartCity", "上海"},
            {"GoTravelNum", "328"},
            {"ProductTypeName", "出境游"},
            {"IsFavoriteProduct", "0"},
            {"ModuleMenu",
             {{{"ModuleID", "11"}, {"ModuleName", "行程介绍"}},
              {{"ModuleID", "12"}, {"ModuleName", "费用说明"}},
              {{"ModuleID", "13"}, {"ModuleName", "预订须知"}}}},
            {"total", "4"}};
}

void BM_SaleDetailReplyToFirstFrame(benchmark::State& state) {
    HeldScreen screen;
    const net::Response reply = newReply(saleDetail());
    ravo::bench::FrameMeter meter(state);
    for (auto _ : state) {
        // Drops the screen of the previous iteration, so each pass pushes a new detail screen onto
        // the same short stack. This and the push stay outside the timed part, which starts with
        // the reply.
        screen.navigation->popToRootViewController(false);
        screen.push(std::make_shared<ravo::RVSSProductDetailVC>(serviceFor("9001")));
        meter.time([&] {
            screen.answer(reply);
            screen.frame();
        });
    }
    meter.report();
}
// Manual time makes the time column hold only what the meter timed; popping and pushing screens
// would otherwise be counted too.
BENCHMARK(BM_SaleDetailReplyToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// Finds the stepper cell in section 1 of the form: row 0 sets the shares, row 1 the travellers.
// The table is laid out first so that the cell is looked up in its current state, and the cast
// gives null when the row holds another kind of cell. Callers look it up again for each tap
// instead of keeping a cell across layouts.
std::shared_ptr<ravo::RVTodoAddToursCell> stepper(ravo::RVSSOrderDetailVC& form, int row) {
    auto table = form.tableView.lock();
    table->layoutIfNeeded();
    return std::dynamic_pointer_cast<ravo::RVTodoAddToursCell>(
        table->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 1)));
}

void BM_StepperTapToSixTravellerRows(benchmark::State& state) {
    HeldScreen screen;
    auto service = serviceFor("9001");
    // The product and the chosen departure are put into the service before the form is created
    // from it, so the benchmark needs no detail screen to reach the order form.
    service->tProductDetail = ravo::RVTemaiProductDetail5_3::productDetail(saleDetail());
    service->travels = ravo::Travels::travelWithDict(
        {{"TravelLineDate", "2015-06-18"}, {"PersonPrice", "3999"}, {"RemainCount", "3"}, {"TravelLineID", "1"}});
    auto form = ravo::RVSSOrderDetailVC::initWithProductService(service);
    screen.push(form);
    screen.answer(newReply(json::array({{{"CutNum", "3"}, {"PersonNum", "2"}, {"TravelTypeName", "出境游"}}})));
    screen.frame();
    // Shares go up before travellers: three shares of two make 3 x 2 = 6 places, which leaves room
    // for the sixth traveller added in the timed part. The check below expects 3 shares and 5
    // travellers after these two and four taps.
    for (int i = 0; i < 2; ++i) stepper(*form, 0)->AddNumButton();
    for (int i = 0; i < 4; ++i) stepper(*form, 1)->AddNumButton();
    screen.frame();
    // An error set before the loop makes the loop run no iterations, and the meter then reports
    // nothing because it has counted no frame.
    if (form->cutNum != 3 || form->person != 5) state.SkipWithError("form not at three shares of five");
    ravo::bench::FrameMeter meter(state);
    for (auto _ : state) {
        // Looked up before the clock starts, so the layout and cell search in stepper are not part
        // of the frame's time.
        auto plus = stepper(*form, 1);
        meter.time([&] {
            plus->AddNumButton();
            screen.frame();
        });
        // Section 2 has a row for each traveller, so 5 + 1 must give 6. The break is needed
        // because SkipWithError does not leave a running loop by itself.
        if (form->tableView.lock()->numberOfRowsInSection(2) != 6) {
            state.SkipWithError("no sixth traveller row");
            break;
        }
        // Takes the sixth traveller away again, so every iteration starts from five. Drawing the
        // frame here keeps the work of the removal out of the next timed frame.
        stepper(*form, 1)->diffNumButton();
        screen.frame();
    }
    meter.report();
}
BENCHMARK(BM_StepperTapToSixTravellerRows)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
