// Per-request cost of the serial request queue (worker thread, event hops to the main run loop)
// against a bare libcurl loop, both posting the same request to one loopback server.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <thread>

#include "net/RequestQueue.h"
#include "sys/RunLoop.h"

namespace {

constexpr const char* kContentType = "application/json; charset=UTF-8";
constexpr const char* kAccept =
    "textml,application/xml,application/xhtml+xml,textml;q=0.9,text/plain;q=0.8,image/png,*/*;q=0.5";
const std::string kBody(200, 'b');

class Server {
public:
    Server() {
        server_.set_keep_alive_max_count(1'000'000);
        server_.set_tcp_nodelay(true);
        server_.set_keep_alive_timeout(1);
        server_.Post("/Api/bench", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"MC":"1000","MS":"","Content":"abc"})", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~Server() {
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/Api/bench"; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

Server& server() {
    static Server instance;
    return instance;
}

// Keeps the reply, as the queue does.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

void BM_BareCurlLoop(benchmark::State& state) {
    std::string url = server().url();
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, (std::string("Content-Type: ") + kContentType).c_str());
    headers = curl_slist_append(headers, (std::string("Accept: ") + kAccept).c_str());
    headers = curl_slist_append(headers, "Expect:");
    std::string reply;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(kBody.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, kBody.data());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    for (auto _ : state) {
        reply.clear();
        if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("request failed");
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
}
BENCHMARK(BM_BareCurlLoop)->UseRealTime();

net::Request benchRequest(bool withBody = true) {
    net::Request request(*net::URL::fromString(server().url()), "POST");
    request.headers = {{"Content-Type", kContentType}, {"Accept", kAccept}};
    if (withBody) request.body = kBody;
    return request;
}

// One request at a time, each awaited on the main run loop: latency per request. Arg 1: a POST
// with its 200-byte body (on a kept-alive connection); 0: a POST without a body, which goes on a
// fresh connection so that it is never sent twice.
void BM_SerialQueueOneByOne(benchmark::State& state) {
    const bool withBody = state.range(0) == 1;
    auto& loop = sys::RunLoop::main();
    for (auto _ : state) {
        bool done = false;
        bool ok = false;
        net::RequestCallbacks callbacks;
        callbacks.completed = [&](const net::Response&) { done = ok = true; };
        callbacks.failed = [&](const net::Error&) { done = true; };
        net::RequestQueue::shared().add(benchRequest(withBody), std::move(callbacks));
        loop.runUntil([&] { return done; }, 10.0);
        if (!ok) state.SkipWithError("request failed");
    }
}
BENCHMARK(BM_SerialQueueOneByOne)->ArgName("body")->Arg(1)->Arg(0)->UseRealTime();

// A batch queued at once and drained: throughput of the queue's worker.
void BM_SerialQueueBatch(benchmark::State& state) {
    auto& loop = sys::RunLoop::main();
    const int batch = static_cast<int>(state.range(0));
    for (auto _ : state) {
        int finished = 0;
        for (int i = 0; i < batch; ++i) {
            net::RequestCallbacks callbacks;
            callbacks.completed = [&](const net::Response&) { ++finished; };
            callbacks.failed = [&](const net::Error&) { ++finished; };
            net::RequestQueue::shared().add(benchRequest(), std::move(callbacks));
        }
        loop.runUntil([&] { return finished == batch; }, 30.0);
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_SerialQueueBatch)->Arg(100)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    sys::RunLoop::main().adoptCurrentThread();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
