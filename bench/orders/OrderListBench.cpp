// The order list against the 16.7 ms frame of 60 frames a second (a 375 x 667 screen drawn at
// scale 2): a reply of 20 rows to the laid-out, rendered first frame; the list at 200 rows (page 10
// appended) to its next frame; and a fling over the 200 rows, time per frame, with cells made
// for the visible rows only. Replies are answered in place of the network. Each frame is
// reported beside the floor (FrameMeter).
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "FrameMeter.h"
#include "HeldScreen.h"
#include "api/RVMyHomeService.h"
#include "kit/TableView.h"
#include "orders/RVOrderListCell.h"
#include "orders/RVOrderListVC.h"
#include "sys/RunLoop.h"

namespace {

using nlohmann::json;

constexpr int kPageSize = 20;

// An old-generation order-list reply of `rows` orders numbered from `first`.
std::string orderReply(int first, int rows) {
    json list = json::array();
    for (int i = first; i < first + rows; ++i) {
        const std::string id = std::to_string(710001 + i);
        list.push_back({{"CreateDate", "2015-06-18"},
                        {"OrderCode", "RV20150618" + id},
                        {"OrderID", id},
                        {"OrderTotal", std::to_string(2999 + i) + ".00"},
                        {"OrderType", i % 3 ? "已付款" : "待付款"},
                        {"ProductID", "10021"},
                        {"ProductName", "皇家加勒比海洋量子号 日本福冈长崎 5晚6天 上海往返 " + id},
                        {"RavoTravelClassID", "12"},
                        {"SmallImageUrls", json::array({"http://127.0.0.1:9/orders/" + id + ".png"})}});
    }
    return json{{"ErrorMessage", {{"ID", "0"}, {"Message", ""}}}, {"OrderList", list}}.dump();
}

net::Response replyOf(const std::string& body) {
    net::Response response;
    response.status = 200;
    response.body = body;
    return response;
}

// An order list pushed on a held screen; its requests are held and answered by the benchmark.
struct OrderListScreen : ravo::bench::HeldScreen {
    OrderListScreen() {
        auto service = std::make_shared<ravo::RVMyHomeService>();
        service->orderState = 2;
        list = std::make_shared<ravo::RVOrderListVC>(service);
        push(list);
        // The list asks for its first page as its view loads: an empty one.
        sys::RunLoop::main().runUntilIdle();
        answer(replyOf(orderReply(0, 0)));
    }
    ~OrderListScreen() { list.reset(); }
    // Asks for a page; the request leaves through the main loop and is held.
    void request(std::uint64_t page) {
        held.reset();
        list->setCurrentIndex(page);
        list->loadData();
        sys::RunLoop::main().runUntilIdle();
    }
    // The reply arrives; the list takes it, lays out and is drawn.
    void answer(const net::Response& response) {
        HeldScreen::answer(response);
        frame();
    }
    void load(std::uint64_t page, const net::Response& response) {
        request(page);
        answer(response);
    }
    kit::TableView& table() { return *list->tableView.lock(); }

    std::shared_ptr<ravo::RVOrderListVC> list;
};

void BM_FirstPageToRenderedFrame(benchmark::State& state) {
    OrderListScreen screen;
    const auto response = replyOf(orderReply(0, kPageSize));
    ravo::bench::FrameMeter meter(state);
    for (auto _ : state) {
        screen.request(1);
        meter.time([&] { screen.answer(response); });
    }
    meter.report();
    state.counters["rows"] = screen.table().numberOfRowsInSection(0);
    state.counters["cells"] = static_cast<double>(screen.table().visibleCells().size());
}
BENCHMARK(BM_FirstPageToRenderedFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TenthPageToNextFrame(benchmark::State& state) {
    OrderListScreen screen;
    const auto first = replyOf(orderReply(0, 9 * kPageSize));
    const auto tenth = replyOf(orderReply(9 * kPageSize, kPageSize));
    ravo::bench::FrameMeter meter(state);
    for (auto _ : state) {
        screen.load(1, first);
        screen.request(10);
        meter.time([&] { screen.answer(tenth); });
    }
    meter.report();
    if (screen.table().numberOfRowsInSection(0) != 10 * kPageSize) state.SkipWithError("rows lost");
    state.counters["rows"] = screen.table().numberOfRowsInSection(0);
}
BENCHMARK(BM_TenthPageToNextFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FlingOverTwoHundredRows(benchmark::State& state) {
    OrderListScreen screen;
    screen.load(1, replyOf(orderReply(0, 10 * kPageSize)));
    auto& table = screen.table();
    const double end = table.maximumContentOffset().y;
    constexpr double kStep = 120;  // points a frame: a fast fling
    double y = 0;
    std::size_t mostCells = 0;
    ravo::bench::FrameMeter meter(state);
    for (auto _ : state) {
        y = y + kStep > end ? 0 : y + kStep;
        meter.time([&] {
            table.setContentOffset({0, y});
            screen.frame();
        });
        mostCells = std::max(mostCells, table.visibleCells().size());
    }
    meter.report();
    // Every cell made is on screen or waiting for reuse.
    state.counters["cells"] = static_cast<double>(mostCells);
    state.counters["made"] = static_cast<double>(table.visibleCells().size() +
                                                 table.reusePool().freeCount(ravo::RVOrderListCell::kReuseIdentifier));
}
BENCHMARK(BM_FlingOverTwoHundredRows)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
