// 1,000 product searches on loopback, one connection each, as the client sends them (new
// generation, enciphered both ways). Reports the median and the 90th percentile per request.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <vector>

#include "ProductSearchKeys.h"
#include "WireClient.h"
#include "crypto/DesCbc.h"
#include "devserver/DevServer.h"

namespace {

// The query type varies with the caller; the other fields are fixed except for the page, which is
// sent as text.
std::string searchBody(const std::string& key, int page, const char* queryType) {
    nlohmann::json params = ravo::test::productSearchKeys();
    params.update({{"PhoneType", "41"},
                   {"PhoneVersion", "1.0"},
                   {"ClientSource", "0"},
                   {"QueryType", queryType},
                   {"StartIndex", std::to_string(page)}});
    return nlohmann::json({{"Content", crypto::desEncryptText(params.dump(), key)}}).dump();
}

void BM_ProductSearch(benchmark::State& state) {
    devserver::DevServer server;
    if (!server.start()) {
        state.SkipWithError(server.error().c_str());
        return;
    }
    const ravo::test::WireClient client(server.port(devserver::Role::Business));
    const std::vector<std::pair<std::string, std::string>> headers = {
        {"Content-Type", "application/json; charset=UTF-8"},
        {"Accept",
         "textml,application/xml,application/xhtml+xml,textml;q=0.9,text/plain;q=0.8,image/png,*/*;q=0.5"}};
    const char* types[] = {"0", "2", "1"};
    std::vector<double> micros;
    for (auto _ : state) {
        // Emptied on each pass, so the percentiles below describe one batch of 1,000 requests.
        micros.clear();
        for (int i = 0; i < 1000; ++i) {
            // Built before the clock starts, so enciphering the request is not timed. Pages cycle
            // through 1 to 4 and types through three values, so the combinations repeat after
            // twelve requests.
            const std::string body = searchBody(server.keys().business, 1 + i % 4, types[i % 3]);
            const auto start = std::chrono::steady_clock::now();
            const auto reply =
                client.send("POST", "/Api/MobileProduct520/SearchProductByCondition", headers, body);
            const auto r = nlohmann::json::parse(reply.body, nullptr, false);
            // Parsing and deciphering the reply fall inside the measured time, which is therefore
            // longer than the bare exchange.
            auto plain = crypto::desDecryptText(r.value("Content", ""), server.keys().business);
            // Keeps the compiler from dropping the deciphering, whose result is not used
            // otherwise.
            benchmark::DoNotOptimize(plain);
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    // The positions below only mean percentiles in sorted data: with 1,000 times the median is
    // index 500 and the 90th percentile index 900.
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p90_us"] = micros[micros.size() * 9 / 10];
}
BENCHMARK(BM_ProductSearch)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
