// Decoding a new-generation product-search reply of 15 and 1,000 rows: the client's decoding
// (base64, DES, JSON, reply models) against the floor of the same bytes through OpenSSL DES and
// the JSON parse alone. The ratio of the two is the client's overhead.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "api/RVBusinessNetwork.h"
#include "api/RVHttpResponse.h"
#include "crypto/Base64.h"
#include "crypto/DesCbc.h"
#include "foundation/JsonRead.h"
#include "foundation/Settings.h"
#include "model/RVProductDetailList.h"
#include "sys/AppDirectories.h"
#include "sys/Log.h"
#include "sys/RunLoop.h"

namespace {

using nlohmann::json;

// A reply as the agency's search sends it: rows with the product row's fields.
std::string searchReply(int rows) {
    json list = json::array();
    for (int i = 0; i < rows; ++i) {
        const std::string id = std::to_string(10001 + i);
        list.push_back({{"ID", id},
                        {"ProductName", "歌诗达邮轮大西洋号日韩5晚6天上海往返" + id},
                        {"ProductCode", "RV" + id},
                        {"Price", "5999"},
                        {"SavePrice", "立省1191元"},
                        {"BackCash", "50"},
                        {"MobileCheap", "手机专享立减100"},
                        {"Days", "6"},
                        {"ProductURL", "http://m.ravo.example/ProductModule/" + id + "-3.html"},
                        {"ImgUrl", "http://img.ravo.example/products/" + id + "/340x308.jpg"},
                        {"IsSpecialOffer", "1"},
                        {"GoTravelNum", "1982人出行"},
                        {"GoDate", "2015-07-01"},
                        {"RavoTravelClassID", "跟团游"},
                        {"StartCity", "上海"},
                        {"IsPraise", "1"},
                        {"Tag", {"邮轮", "日韩", "亲子"}}});
    }
    const json payload = {{"ProductList", list}, {"Total", std::to_string(rows)}};
    const std::string content =
        crypto::desEncryptText(payload.dump(), ravo::Settings::current().desKeyBusiness);
    return json{{"MC", "1000"}, {"MS", "成功"}, {"Content", content}}.dump();
}

// The floor: envelope parse, base64, OpenSSL DES-CBC and the payload's JSON parse.
void BM_Floor(benchmark::State& state) {
    const std::string body = searchReply(static_cast<int>(state.range(0)));
    const std::string& key = ravo::Settings::current().desKeyBusiness;
    for (auto _ : state) {
        const json envelope = json::parse(body);
        const auto cipher = crypto::base64Decode(envelope["Content"].get_ref<const std::string&>());
        const auto plain = crypto::desCbcDecrypt(*cipher, key);
        json payload = json::parse(*plain);
        benchmark::DoNotOptimize(payload);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The client's decoding of the reply into the rows handed to the list screen.
void BM_ClientDecode(benchmark::State& state) {
    const std::string body = searchReply(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto response = ravo::RVHttpResponse::decode(ravo::ApiGeneration::New, 200, body);
        auto rows = ravo::listOf(ravo::jsonField(response.data(), "ProductList"),
                                 ravo::RVProductDetailList::productListWithDict);
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The whole way of a reply through the search action: request log, decoding, success test and
// models (the request itself is answered in memory, and the log goes nowhere).
void BM_ClientSearchAction(benchmark::State& state) {
    static const bool ready = [] {
        sys::RunLoop::main().adoptCurrentThread();
        // The request's common parameters read the keychain: keep it out of the user's home.
        sys::AppDirectories::setHome(std::filesystem::temp_directory_path() / "ravo-bench-api");
        sys::Log::setHook([](sys::LogStream, const std::string&) {});
        return true;
    }();
    benchmark::DoNotOptimize(ready);
    const std::string body = searchReply(static_cast<int>(state.range(0)));
    ravo::RVBusinessNetwork::setTransport([&body](net::Request, net::RequestCallbacks callbacks) {
        net::Response response;
        response.status = 200;
        response.body = body;
        callbacks.completed(response);
    });
    ravo::RVBusinessNetwork network;
    std::size_t rows = 0;
    for (auto _ : state) {
        network.getproductListWithSubjectCondition(
            "", 15, "", "0", " ", 1, 0, "", 0, 0, 0, 0, 1, {"340*308"}, "0",
            [&rows](const std::vector<ravo::RVProductDetailList>& list) { rows = list.size(); }, nullptr);
    }
    ravo::RVBusinessNetwork::setTransport({});
    if (rows != static_cast<std::size_t>(state.range(0))) state.SkipWithError("rows lost");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Floor)->Arg(15)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClientDecode)->Arg(15)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClientSearchAction)->Arg(15)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
