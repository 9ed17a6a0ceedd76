// The booking screens against the 16.7 ms frame of 60 frames a second:
// - a month of the price calendar with 30 departures redrawn: its 42 cells built, laid out and
//   the screen (with the 370-point calendar row) rendered at scale 2;
// - the fixture's order-check page ("touch_three") from loopback to the web product host's first
//   rendered frame: the page fetched with the session cookies, parsed, laid out and drawn.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchScreen.h"
#include "FrameMeter.h"
#include "api/DesEncrypt.h"
#include "api/RVBusinessNetwork.h"
#include "api/RVClient.h"
#include "api/RVProductDetailService.h"
#include "booking/RVProdcutWebVC.h"
#include "devserver/DevServer.h"
#include "foundation/Settings.h"
#include "kit/NavigationController.h"
#include "kit/ViewController.h"
#include "kit/WebView.h"
#include "net/TransportSettings.h"
#include "parts/CalendarListView.h"
#include "startup/BundleInterfaces.h"
#include "sys/AppDirectories.h"
#include "sys/Log.h"
#include "sys/Reachability.h"
#include "sys/RunLoop.h"

namespace {

// 1000 / 60 gives about 16.67 ms. The value is only reported as the budget_ms counter beside the
// measured times; no benchmark here fails for exceeding it.
constexpr double kFrameBudgetMs = 1000.0 / 60;

// One departure for each day of June 2015, the month the calendar below is set to. Prices rise
// with the day, so day 1 costs 3009 and day 30 costs 3299. The remaining count is the day modulo
// 12, so days 12 and 24 have "0" places left and the month mixes both cases.
std::vector<ravo::Travels> monthOfDepartures() {
    std::vector<ravo::Travels> list;
    for (int day = 1; day <= 30; ++day) {
        ravo::Travels travels;
        travels.TravelLineDate = "2015-06-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
        travels.PersonPrice = std::to_string(2999 + day * 10);
        travels.ChildPrice = "1999";
        travels.RemainCount = std::to_string(day % 12);
        list.push_back(travels);
    }
    return list;
}

void BM_CalendarMonthRedraw(benchmark::State& state) {
    sys::Log::setHook([](sys::LogStream, const std::string&) {});
    ravo::bench::BenchScreen screen;
    auto holder = std::make_shared<kit::ViewController>();
    screen.window->setRootViewController(holder);
    auto calendar = std::make_shared<ravo::CalendarListView>(kit::Rect(0, 0, 375, 370));
    holder->view()->addSubview(calendar);
    // The shown month has to be the one monthOfDepartures fills, and it is set before the first
    // reload; with another month the thirty dates would fall outside the cells.
    calendar->pickerDate.year = 2015;
    calendar->pickerDate.month = 6;
    const auto list = monthOfDepartures();
    ravo::bench::FrameMeter meter(state);
    for (auto _ : state) {
        // The same list goes into the same view on each pass, so the figure is the cost of a
        // redraw and leaves out building the window and the list.
        meter.time([&] {
            calendar->ReloadDataWithDataList(list);
            screen.frame();
        });
    }
    meter.report();
    // Checked after the loop: a null selection means the departures never took effect, and the run
    // is marked as an error instead of passing off an unfilled calendar as a result.
    if (!calendar->travels) state.SkipWithError("no departure preselected");
    state.counters["budget_ms"] = kFrameBudgetMs;
}
// Manual time makes the library use the times set on the state, not its own clock around the loop
// body.
BENCHMARK(BM_CalendarMonthRedraw)->UseManualTime()->Unit(benchmark::kMillisecond);

// The fixture servers on loopback with a signed-in user who has an order waiting on its check
// page.
struct BookedOrder {
    // The order matters. The thread adopts the main run loop first because signIn and book drive
    // it; the server starts before its ports and addresses are read; and the settings are
    // installed before the sign-in and the booking, which read them through Settings::current().
    BookedOrder() {
        sys::RunLoop::main().adoptCurrentThread();
        sys::Log::setHook([](sys::LogStream, const std::string&) {});
        sys::AppDirectories::setHome(std::filesystem::temp_directory_path() / "ravo-bench-booking");
        sys::Reachability::setOverride(true);
        server.start();
        // Only the hosts, bases and keys below are replaced; whatever else the settings hold still
        // comes from the environment.
        ravo::Settings settings = ravo::Settings::fromEnvironment();
        const std::string web = server.hostPort(devserver::Role::Web);
        settings.businessApiBase = server.baseUrl(devserver::Role::Business);
        settings.payHost = server.hostPort(devserver::Role::PayHost);
        settings.bookingWebHost = settings.mainWebHost = settings.webSiteHost = web;
        settings.mobileWebHost = settings.payWebHost = settings.tourShareHost = web;
        // The trailing slash is needed: bookingAddress appends its page paths directly to the
        // base.
        settings.bookingWebBase = settings.mainWebBase = "http://" + web + "/";
        // The keys come from the running server, so that both ends encipher and decipher with the
        // same ones.
        settings.desKeyBusiness = server.keys().business;
        settings.desKeyPay = server.keys().pay;
        settings.desKeyWeb = server.keys().web;
        ravo::Settings::install(settings);
        ravo::registerBundleInterfaces();
        signIn();
        checkPage = book();
    }
    // This body runs before the members are destroyed, so the server is stopped while it is still
    // whole.
    ~BookedOrder() {
        server.stop();
        sys::RunLoop::main().reset();
    }

    // Turns the asynchronous login into a blocking call by running the loop until a callback sets
    // the flag. Both outcomes set it, so a refused login ends the wait too and is not reported
    // here. The callbacks hold a reference to the local flag, which stays alive because the
    // function does not return before it is set.
    void signIn() {
        ravo::RVBusinessNetwork network;
        network.isOldInterface = true;
        bool done = false;
        const auto cipher = ravo::DesEncrypt::TripleDES("ravo123", ravo::DesOperation::Encrypt,
                                                        ravo::Settings::current().desKeyBusiness);
        network.loginWithLoginName("ravo_demo", cipher.value_or(""), [&] { done = true; },
                                   [&](const auto&, const auto&) { done = true; });
        sys::RunLoop::main().runUntil([&] { return done; });
    }

    // Walks the booking pages to the check page of a new order; its address.
    std::string book() {
        // The screen lives only for this walk; nothing but the final address outlasts it.
        ravo::bench::BenchScreen screen;
        auto host = open(screen, bookingAddress());
        host->webView->stringByEvaluatingJavaScriptFromString("document.forms[0].requestSubmit()");
        // The next script works on the following page's form, so that page has to be in place
        // before it runs.
        wait(*host);
        host->webView->stringByEvaluatingJavaScriptFromString(
            "var f = document.forms[0]; f.contactName.value = '张悦'; f.contactMobile.value = '13800138000';"
            "f.requestSubmit()");
        wait(*host);
        return host->paramsString;
    }

    // Asks for the product's travel lines, takes the first departure's date and builds the first
    // booking page's address from it. With base B and date D the result is B + "touch_cookie?url="
    // + B + "touch_one/D/2/0/2999/2099/10029/0.html", one address nested in the other.
    std::string bookingAddress() {
        auto service = std::make_shared<ravo::RVProductDetailService>();
        service->productId = "10029";
        std::string date;
        service->TravelLinesWithSuccessBlock(
            [&](const ravo::TravelLine& line) { date = line.TravelLines.at(0).TravelLineDate; }, nullptr);
        sys::RunLoop::main().runUntil([&] { return !date.empty(); });
        const std::string base = ravo::Settings::current().bookingWebBase;
        return base + "touch_cookie?url=" + base + "touch_one/" + date + "/2/0/2999/2099/10029/0.html";
    }

    // Shared by the booking walk and the benchmark. The address travels in the service's infoStr,
    // and the controller becomes the root of a new navigation stack. It returns once the page has
    // settled, so callers can run scripts or draw at once.
    static std::shared_ptr<ravo::RVProdcutWebVC> open(ravo::bench::BenchScreen& screen, const std::string& address) {
        auto service = std::make_shared<ravo::RVProductDetailService>();
        service->infoStr = address;
        auto host = std::make_shared<ravo::RVProdcutWebVC>(service);
        screen.window->setRootViewController(std::make_shared<kit::NavigationController>(host));
        sys::RunLoop::main().runUntilIdle();
        wait(*host);
        return host;
    }

    // Until the pages have been quiet for a moment: a page's own navigation starts a little
    // after the script that asked for it.
    static void wait(ravo::RVProdcutWebVC&) {
        auto& loop = sys::RunLoop::main();
        // Ten quiet turns in a row are required. If the web view is busy after the seventh, the
        // count returns to 0 and ten more must follow, which catches a navigation that starts
        // late.
        for (int quietTurns = 0; quietTurns < 10;) {
            loop.runUntil([] { return !kit::WebView::isBusy(); });
            loop.waitForWork(0.02);
            loop.runUntilIdle();
            quietTurns = kit::WebView::isBusy() ? 0 : quietTurns + 1;
        }
    }

    devserver::DevServer server;
    std::string checkPage;
};

void BM_CheckPageToFirstFrame(benchmark::State& state) {
    BookedOrder order;
    // A booking that stopped on an earlier page leaves an address without this path; the check
    // keeps that other page from being timed in its place.
    if (order.checkPage.find("/touch_three/") == std::string::npos) {
        state.SkipWithError("no check page");
        return;
    }
    ravo::bench::FrameMeter meter(state);
    for (auto _ : state) {
        // A new screen for each pass, made outside the timed call, so no earlier page is left on
        // it.
        ravo::bench::BenchScreen screen;
        meter.time([&] {
            auto host = BookedOrder::open(screen, order.checkPage);
            screen.frame();
            benchmark::DoNotOptimize(host->webView->contentHeight());
        });
    }
    meter.report();
    state.counters["budget_ms"] = kFrameBudgetMs;
}
BENCHMARK(BM_CheckPageToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
