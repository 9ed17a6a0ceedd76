// The fixture servers as the shell runs them for a whole session: 50 clients searching at once,
// each on one kept-alive connection or on a fresh connection a request, and the server's memory
// after 100,000 requests. Reports requests a second, the reply time's median, 99th percentile and
// maximum, time-outs (a reply later than 3 s) and the resident memory the requests added, beside
// the machine's load (the 1-minute average when the run ended) and the business port's listening
// queue as `ss -ltn` shows it (its Send-Q).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "ProductSearchKeys.h"
#include "crypto/DesCbc.h"
#include "devserver/DevServer.h"

namespace {

constexpr int kClients = 50;
// A long, because curl_easy_setopt is variadic and reads this option as a long; an int would be
// passed at the wrong width.
constexpr long kTimeoutMs = 3000;

// The search keys are completed with the client's fields, enciphered as one JSON text and wrapped
// in an object under Content. The page number is sent as a string.
std::string searchBody(const std::string& key, int page) {
    nlohmann::json params = ravo::test::productSearchKeys();
    params.update({{"PhoneType", "41"},
                   {"PhoneVersion", "1.0"},
                   {"ClientSource", "0"},
                   {"QueryType", "0"},
                   {"StartIndex", std::to_string(page)}});
    return nlohmann::json({{"Content", crypto::desEncryptText(params.dump(), key)}}).dump();
}

// Reporting the full size tells curl that the data was taken; any smaller number would abort the
// transfer. Without a write callback curl would print the bodies to standard output.
std::size_t discard(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

// Takes the number after the six characters of "VmRSS:". The conversion skips the blanks and stops
// at the unit, so "VmRSS:   51234 kB" gives 51234. The figure covers the whole process, client
// threads as well as the servers; 0 means the line was not found.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

struct LoadResult {
    double seconds = 0;
    int timeouts = 0;
    int failures = 0;
    std::vector<double> replyMs;  // every request's, sorted
};

// Needs ascending input. For 20,000 times the fraction 0.5 picks index 10,000; the limit keeps a
// fraction of 1 on the last element, and an empty list gives 0.
double percentile(const std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) return 0;
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(fraction * sorted.size()))];
}

// `total` searches spread over the clients; each client reuses its connection unless `fresh`.
LoadResult load(const devserver::DevServer& server, int total, bool fresh) {
    const std::string url =
        server.baseUrl(devserver::Role::Business) + "/Api/MobileProduct520/SearchProductByCondition";
    // Four bodies, for pages 1 to 4, are enciphered before the clock starts. The threads only read
    // them, so they need no lock.
    std::vector<std::string> bodies;
    for (int page = 1; page <= 4; ++page) bodies.push_back(searchBody(server.keys().business, page));
    std::atomic<int> timeouts{0}, failures{0};
    std::mutex timesMutex;
    std::vector<double> replyMs;
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        // The client number is copied because the loop changes it. The rest is captured by
        // reference, which holds because every thread is joined before the function returns.
        clients.emplace_back([&, c] {
            // A handle must not be used by two threads at once, so each client has its own; the
            // handle is also what keeps the connection alive between requests.
            CURL* curl = curl_easy_init();
            curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json; charset=UTF-8");
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
            curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kTimeoutMs);
            // Keeps curl from using signals for its time-outs, which does not work well with many
            // threads.
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            // When set, curl closes the connection after each transfer, so the next request has to
            // connect again.
            curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, fresh ? 1L : 0L);
            std::vector<double> times;
            // Clients take every fiftieth request: client 3 sends numbers 3, 53, 103 and so on,
            // which is 400 of 20,000. With four bodies it alternates between pages 4 and 2.
            for (int i = c; i < total; i += kClients) {
                // Curl keeps the pointer without copying the text, so the body must live until the
                // transfer ends.
                curl_easy_setopt(curl, CURLOPT_POSTFIELDS, bodies[i % bodies.size()].c_str());
                const auto sent = std::chrono::steady_clock::now();
                const CURLcode code = curl_easy_perform(curl);
                times.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
                long status = 0;
                curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
                // Time-outs are counted apart from other failures, but both leave their duration
                // in the times. The status stays 0 when no response arrived.
                if (code == CURLE_OPERATION_TIMEDOUT)
                    ++timeouts;
                else if (code != CURLE_OK || status != 200)
                    ++failures;
            }
            curl_slist_free_all(headers);
            curl_easy_cleanup(curl);
            // Each client merges its times once, after its last request, so waiting for the lock
            // never falls inside a measured reply.
            std::lock_guard lock(timesMutex);
            replyMs.insert(replyMs.end(), times.begin(), times.end());
        });
    }
    for (auto& client : clients) client.join();
    std::sort(replyMs.begin(), replyMs.end());
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), timeouts,
            failures, std::move(replyMs)};
}

// Returns -1 when the file cannot be opened.
double loadAverage() {
    std::ifstream file("/proc/loadavg");
    double oneMinute = -1;
    file >> oneMinute;
    return oneMinute;
}

// -1 when ss is missing or shows nothing.
double listenQueue(int port) {
    const std::string command = "ss -ltnH 'sport = :" + std::to_string(port) + "' 2>/dev/null";
    // The handle is closed by pclose, which also collects the child process; a null handle is left
    // alone.
    std::unique_ptr<FILE, int (*)(FILE*)> ss(::popen(command.c_str(), "r"), ::pclose);
    char line[512] = {};
    char state[32] = {};
    long waiting = 0;
    long queue = -1;
    // A line starting "LISTEN 0 128" gives waiting 0 and queue 128. All three fields must be read,
    // otherwise the result is -1. The width 31 leaves room for the terminator in the 32-byte
    // buffer.
    if (!ss || !std::fgets(line, sizeof line, ss.get()) ||
        std::sscanf(line, "%31s %ld %ld", state, &waiting, &queue) != 3)
        return -1;
    return static_cast<double>(queue);
}

void report(benchmark::State& state, const LoadResult& result, int total) {
    // A whole load counts as a single iteration, so the reported time is that of all requests
    // together; 20,000 requests in 4 s would show as 5,000 a second.
    state.SetIterationTime(result.seconds);
    state.counters["requests_per_s"] = total / result.seconds;
    state.counters["timeouts"] = result.timeouts;
    state.counters["failures"] = result.failures;
    state.counters["p50_ms"] = percentile(result.replyMs, 0.5);
    state.counters["p99_ms"] = percentile(result.replyMs, 0.99);
    state.counters["max_ms"] = result.replyMs.empty() ? 0 : result.replyMs.back();
    state.counters["load_1min"] = loadAverage();
}

// Arg: 1 for a fresh connection a request, 0 for kept-alive connections.
void BM_FiftyClients(benchmark::State& state) {
    devserver::DevServer server;
    if (!server.start()) {
        state.SkipWithError(server.error().c_str());
        return;
    }
    constexpr int kTotal = 20000;
    for (auto _ : state) report(state, load(server, kTotal, state.range(0) == 1), kTotal);
    // Asked while the server still runs, since its listening socket is gone once it stops.
    state.counters["listen_queue"] = listenQueue(server.port(devserver::Role::Business));
}
BENCHMARK(BM_FiftyClients)
    ->ArgName("fresh")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_LongSessionMemory(benchmark::State& state) {
    devserver::DevServer server;
    if (!server.start()) {
        state.SkipWithError(server.error().c_str());
        return;
    }
    constexpr int kTotal = 100000;
    load(server, 2000, false);  // warm: threads, connections, allocator pools
    // Read after the warm-up, so the growth covers only the 100,000 requests that follow.
    const long before = residentKilobytes();
    for (auto _ : state) report(state, load(server, kTotal, false), kTotal);
    state.counters["rss_growth_kb"] = static_cast<double>(residentKilobytes() - before);
    state.counters["journal_entries"] = static_cast<double>(server.requests().size());
}
BENCHMARK(BM_LongSessionMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// Written out instead of using the library's macro because curl's global set-up has to happen
// before the client threads create their handles, and its clean-up after the last one has
// finished.
int main(int argc, char** argv) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    curl_global_cleanup();
    return 0;
}
