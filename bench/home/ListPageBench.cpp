// The product list from a search reply received to the list laid out and rendered (a 375 x 667
// screen at scale 2), for pages of 15 and 1,000 rows, against the 16.7 ms budget of a frame at
// 60 frames a second. Each iteration hands the page a reply for its all tab's first page: the
// reply is decoded (base64, DES, JSON, rows), the rows replace the list, the table reloads and
// makes cells for the visible rows only, and the screen is drawn. The frame is reported beside
// the floor (FrameMeter).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "FrameMeter.h"
#include "api/RVBusinessNetwork.h"
#include "api/RVHomeService.h"
#include "crypto/DesCbc.h"
#include "startup/BundleInterfaces.h"
#include "foundation/Settings.h"
#include "gfx/Canvas.h"
#include "home/RVListPageVC.h"
#include "kit/Application.h"
#include "kit/FakeImageFetcher.h"
#include "kit/ImageLoader.h"
#include "kit/NavigationController.h"
#include "kit/Renderer.h"
#include "kit/TableView.h"
#include "kit/Window.h"
#include "sys/AppDirectories.h"
#include "sys/Log.h"
#include "sys/RunLoop.h"

namespace {

using nlohmann::json;

// A new-generation search reply with `rows` product rows.
std::string searchReply(int rows) {
    json list = json::array();
    for (int i = 0; i < rows; ++i) {
        const std::string id = std::to_string(20001 + i);
        list.push_back({{"ID", id},
                        {"ProductName", "皇家加勒比海洋量子号 日本福冈长崎 5晚6天 上海往返 " + id},
                        {"Price", std::to_string(3999 + i)},
                        {"SavePrice", i % 3 ? "立省800元" : ""},
                        {"MobileCheap", i % 2 ? "APP下单减50" : ""},
                        {"ImgUrl", "http://127.0.0.1:9/products/" + id + ".png"},
                        {"GoTravelNum", "已有" + std::to_string(100 + i) + "人出行"},
                        {"GoDate", "06-18,06-25,07-02"},
                        {"RavoTravelClassID", i % 4 ? "跟团游" : "自由行"},
                        {"StartCity", "上海"},
                        {"IsPraise", i % 5 ? "0" : "1"},
                        {"Tag", {"热卖", "亲子"}}});
    }
    const json payload = {{"ProductList", list}, {"Total", std::to_string(rows)}};
    const std::string content =
        crypto::desEncryptText(payload.dump(), ravo::Settings::current().desKeyBusiness);
    return json{{"MC", "1000"}, {"MS", "成功"}, {"Content", content}}.dump();
}

// A list page on a navigation stack in a visible window. Requests are held, not sent: the
// benchmark answers the one it wants.
struct ListScreen {
    ListScreen() {
        sys::RunLoop::main().adoptCurrentThread();
        sys::AppDirectories::setHome(std::filesystem::temp_directory_path() / "ravo-bench-home");
        sys::Log::setHook([](sys::LogStream, const std::string&) {});
        kit::Application::shared().reset();
        auto fetcher = std::make_shared<kit::FakeImageFetcher>();
        fetcher->timing = kit::FakeImageFetcher::Timing::Held;
        kit::ImageLoader::shared().setFetcher(fetcher);
        ravo::registerBundleInterfaces();
        ravo::RVBusinessNetwork::setTransport(
            [this](net::Request, net::RequestCallbacks callbacks) { held = std::move(callbacks); });
        window = std::make_shared<kit::Window>();
        window->makeKeyAndVisible();
        auto service = std::make_shared<ravo::RVHomeService>();
        service->listPageModel.travelClassID = "238";
        service->listPageModel.searchStr = "邮轮";
        service->listPageModel.isSearch = true;
        page = std::make_shared<ravo::RVListPageVC>(service);
        navigation = std::make_shared<kit::NavigationController>(page);
        window->setRootViewController(navigation);
        frame();
    }
    ~ListScreen() {
        ravo::RVBusinessNetwork::setTransport({});
        navigation.reset();
        page.reset();
        window.reset();
        kit::Application::shared().reset();
        sys::RunLoop::main().reset();
    }
    // Sends the all tab's first page request; its callbacks are held.
    void request() {
        held.reset();
        page->loadDataIsLoadMore(false, *page->tableViewAll);
    }
    // The reply arrives; the page takes it, lays out and is drawn.
    void answer(const net::Response& response) {
        if (held && held->completed) held->completed(response);
        frame();
    }
    void frame() {
        sys::RunLoop::main().runUntilIdle();
        window->update();
        benchmark::DoNotOptimize(kit::Renderer::drawScreen(2).pixels().data);
    }

    std::optional<net::RequestCallbacks> held;
    std::shared_ptr<kit::Window> window;
    std::shared_ptr<ravo::RVListPageVC> page;
    std::shared_ptr<kit::NavigationController> navigation;
};

void BM_ReplyToRenderedList(benchmark::State& state) {
    ListScreen screen;
    net::Response response;
    response.status = 200;
    response.body = searchReply(static_cast<int>(state.range(0)));
    ravo::bench::FrameMeter meter(state);
    for (auto _ : state) {
        screen.request();
        meter.time([&] { screen.answer(response); });
    }
    meter.report();
    if (screen.page->arrayWithAll.size() != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("rows lost");
    state.counters["rows"] = static_cast<double>(screen.page->tableViewAll->numberOfRowsInSection(0));
    state.counters["cells"] = static_cast<double>(screen.page->tableViewAll->visibleCells().size());
}
BENCHMARK(BM_ReplyToRenderedList)->Arg(15)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
