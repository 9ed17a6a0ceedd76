// Building the rows of a product-list reply from JSON already parsed (deciphering and
// parsing the body are measured on their own).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "foundation/JsonRead.h"
#include "model/RVProductDetailList.h"

namespace {

using nlohmann::json;

// A reply shaped like the search's: every key of a row, numbers where the server sends
// numbers, Chinese texts, a null and a two-tag list.
json productListReply(int rows) {
    json list = json::array();
    for (int i = 0; i < rows; ++i) {
        const std::string id = std::to_string(100000 + i);
        list.push_back({
            {"ID", 100000 + i},
            {"ProductName", "日本东京、大阪、京都六日五晚跟团游 品质纯玩 第" + std::to_string(i) + "团"},
            {"ProductCode", "P" + id},
            {"Price", 3999 + i},
            {"SavePrice", i % 3 == 0 ? "立减200" : ""},
            {"BackCash", 0},
            {"MobileCheap", nullptr},
            {"Days", 6},
            {"ProductURL", "http://m.example.com/product/" + id + ".html"},
            {"ImgUrl", "http://img.example.com/product/" + id + "_340x308.jpg"},
            {"IsSpecialOffer", "0"},
            {"GoTravelNum", "已有1234人出游"},
            {"GoDate", "2015-06-01,2015-06-08,2015-06-15,2015-06-22"},
            {"RavoTravelClassID", "跟团游"},
            {"StartCity", "上海"},
            {"IsPraise", i % 2},
            {"Tag", {"纯玩", "品质"}},
        });
    }
    return {{"ProductList", list}};
}

void buildProductRows(benchmark::State& state) {
    const json reply = productListReply(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto rows = ravo::listOf(ravo::jsonField(reply, "ProductList"),
                                 ravo::RVProductDetailList::productListWithDict);
        benchmark::DoNotOptimize(rows.data());
    }
    const auto rowsBuilt = static_cast<double>(state.iterations() * state.range(0));
    state.counters["per_row"] =
        benchmark::Counter(rowsBuilt, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(buildProductRows)->Arg(15)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
