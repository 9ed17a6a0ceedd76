// The first web page of a run, as a user meets it: each iteration forks a fresh process that
// loads one styled page into a web view (the engine's module, its thread and its processes all
// start then) and reports the time from the load to the page's finish, the longest the main loop
// was held in one go meanwhile (the load call itself or one turn of the loop: a frame is 16 ms),
// the memory of the whole process tree once the page shows (PSS of the program and of every
// engine process it started; its own peak RSS beside it), and that memory again once the page
// has closed and the engine has had two seconds to let go. The medians of the repetitions are
// the figures to quote. Needs a display (DISPLAY; a virtual one will do).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kit/WebView.h"
#include "sys/RunLoop.h"

namespace {

constexpr const char* kPage =
    "<!DOCTYPE html><html><head><meta name=\"viewport\" content=\"width=device-width\"><title>核对订单</title>"
    "<style>body{margin:0;font:15px sans-serif;background:#f2f2f2}h1{padding:12px 15px;background:#fff}"
    "p{margin:8px 15px}button{display:block;width:90%;margin:12px auto;padding:10px;background:#f70;color:#fff;"
    "border:0;border-radius:6px}</style></head><body><h1>核对订单</h1><p>产品：海南三亚双飞5日游</p>"
    "<p>应付金额：￥8997.00</p><button>立即支付</button></body></html>";

struct Measured {
    double firstPageSeconds = 0;
    double longestStallSeconds = 0;
    double treePssMiB = 0;
    double peakRssMiB = 0;
    double closedPssMiB = 0;
};

int parentOf(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    int parent = -1;
    rest >> state >> parent;
    return parent;
}

double pssKiB(int pid) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    for (std::string line; std::getline(rollup, line);) {
        if (line.rfind("Pss:", 0) == 0) return std::stod(line.substr(4));
    }
    return 0;
}

// This process and every process under it.
double treePssMiB() {
    std::vector<int> tree{::getpid()};
    for (bool grew = true; grew;) {
        grew = false;
        DIR* proc = ::opendir("/proc");
        for (dirent* entry; proc && (entry = ::readdir(proc));) {
            const int pid = std::atoi(entry->d_name);
            if (pid <= 0 || std::find(tree.begin(), tree.end(), pid) != tree.end()) continue;
            if (std::find(tree.begin(), tree.end(), parentOf(pid)) != tree.end()) {
                tree.push_back(pid);
                grew = true;
            }
        }
        if (proc) ::closedir(proc);
    }
    double total = 0;
    for (int pid : tree) total += pssKiB(pid);
    return total / 1024;
}

// In the forked child: one page, then the figures on `out`.
[[noreturn]] void firstPage(int out) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point from) {
        return std::chrono::duration<double>(Clock::now() - from).count();
    };
    auto& loop = sys::RunLoop::main();
    loop.adoptCurrentThread();
    auto view = std::make_shared<kit::WebView>(kit::Rect(0, 0, 375, 603));
    const auto start = Clock::now();
    view->loadHTMLString(kPage, net::URL::fromString("http://127.0.0.1/check"));
    double longest = seconds(start);
    const auto deadline = start + std::chrono::seconds(60);
    bool shown = false;
    while (!shown && Clock::now() < deadline) {
        const auto turn = Clock::now();
        loop.runOnce();
        longest = std::max(longest, seconds(turn));
        shown = !view->isLoading() && view->contentHeight() > 0;
        if (!shown) loop.waitForWork(0.005);
    }
    const double firstPage = seconds(start);
    const double shownPss = treePssMiB();
    view.reset();
    loop.runUntil([] { return false; }, 2);
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::ostringstream figures;
    figures << (shown ? 1 : 0) << ' ' << firstPage << ' ' << longest << ' ' << shownPss << ' '
            << static_cast<double>(usage.ru_maxrss) / 1024 << ' ' << treePssMiB();
    const std::string text = figures.str();
    if (::write(out, text.data(), text.size()) < 0) ::_exit(2);
    ::_exit(0);
}

std::optional<Measured> runOnce() {
    int ends[2];
    if (::pipe(ends) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        firstPage(ends[1]);
    }
    ::close(ends[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(ends[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return std::nullopt;
    std::istringstream in(text);
    int shown = 0;
    Measured measured;
    in >> shown >> measured.firstPageSeconds >> measured.longestStallSeconds >> measured.treePssMiB >>
        measured.peakRssMiB >> measured.closedPssMiB;
    if (!in || !shown) return std::nullopt;
    return measured;
}

void BM_FirstWebPage(benchmark::State& state) {
    Measured last;
    for (auto _ : state) {
        const auto measured = runOnce();
        if (!measured) {
            state.SkipWithError("the page did not show (is there a display?)");
            return;
        }
        state.SetIterationTime(measured->firstPageSeconds);
        last = *measured;
    }
    state.counters["longest_stall_ms"] = last.longestStallSeconds * 1000;
    state.counters["tree_pss_MiB"] = last.treePssMiB;
    state.counters["peak_rss_MiB"] = last.peakRssMiB;
    state.counters["closed_pss_MiB"] = last.closedPssMiB;
}
BENCHMARK(BM_FirstWebPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
