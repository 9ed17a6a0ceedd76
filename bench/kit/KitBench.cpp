// Layout and rendering of whole frames of a 375 x 667 window at scale 2, against the 16.7 ms
// budget of 60 frames a second: a table of 1,000 rows scrolling (only visible cells exist),
// and a screen of 50 labels (all, one or none of them changed). Each frame is reported beside
// the floor (FrameMeter).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchScreen.h"
#include "FrameMeter.h"
#include "gfx/Image.h"
#include "kit/Label.h"
#include "kit/TableView.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"

namespace {

std::string rowText(int row) {
    return "皇家加勒比海洋量子号 " + std::to_string(row) + " 日本福冈 5晚6天 ￥" +
           std::to_string(3999 + row) + "起";
}

// A product list: two labels a row, cells reused by identifier.
class Products : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    int created = 0;
    int numberOfRowsInSection(kit::TableView&, int) override { return 1000; }
    std::optional<double> heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) override {
        return 96;
    }
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              const kit::IndexPath& ip) override {
        auto cell = table.dequeueReusableCellWithIdentifier("product");
        if (!cell) {
            cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Subtitle, "product");
            ++created;
        }
        cell->textLabel()->setText(rowText(ip.row));
        cell->detailTextLabel()->setText("出发日期 2015-06-" + std::to_string(10 + ip.row % 20));
        return cell;
    }
};

using Screen = ravo::bench::BenchScreen;
using ravo::bench::FrameMeter;

// A window-sized table of the products.
std::shared_ptr<kit::TableView> addTable(Screen& screen, const std::shared_ptr<Products>& products) {
    auto table = std::make_shared<kit::TableView>(screen.window->bounds());
    table->setDataSource(products);
    table->setDelegate(products);
    screen.window->addSubview(table);
    return table;
}

// Scrolling the table by 40 points a frame: new rows come into view and reuse cells.
void BM_TableScrollFrame(benchmark::State& state) {
    Screen screen;
    auto products = std::make_shared<Products>();
    auto table = addTable(screen, products);
    table->reloadData();
    screen.frame();
    double y = 0;
    double end = table->contentSize().height - table->bounds().height();
    FrameMeter meter(state);
    for (auto _ : state) {
        y = y + 40 > end ? 0 : y + 40;
        meter.time([&] {
            table->setContentOffset({0, y});
            screen.frame();
        });
    }
    meter.report();
    state.counters["cells"] = products->created;
}
BENCHMARK(BM_TableScrollFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// A reload of all 1,000 rows (counts and heights) and the first frame after it.
void BM_TableReloadFrame(benchmark::State& state) {
    Screen screen;
    auto products = std::make_shared<Products>();
    auto table = addTable(screen, products);
    FrameMeter meter(state);
    for (auto _ : state) {
        meter.time([&] {
            table->reloadData();
            screen.frame();
        });
    }
    meter.report();
    state.counters["cells"] = products->created;
}
BENCHMARK(BM_TableReloadFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

std::vector<std::shared_ptr<kit::Label>> addLabels(kit::Window& window) {
    std::vector<std::shared_ptr<kit::Label>> labels;
    for (int i = 0; i < 50; ++i) {
        auto label = std::make_shared<kit::Label>(kit::Rect(10 + (i % 2) * 180, 20 + (i / 2) * 25, 175, 24));
        label->setFont(gfx::Font::systemFont(13));
        label->setText(rowText(i));
        window.addSubview(label);
        labels.push_back(label);
    }
    return labels;
}

// Fifty labels of which the first `changed` get new texts every frame (those are measured and
// drawn again; the whole screen is drawn in every case).
void labelsChangedFrame(benchmark::State& state, std::size_t changed) {
    Screen screen;
    auto labels = addLabels(*screen.window);
    screen.frame();
    int n = 0;
    FrameMeter meter(state);
    for (auto _ : state) {
        ++n;
        meter.time([&] {
            for (std::size_t i = 0; i < changed; ++i) labels[i]->setText(rowText(int(i) + n));
            screen.frame();
        });
    }
    meter.report();
}

void BM_LabelsChangedFrame(benchmark::State& state) {
    labelsChangedFrame(state, 50);
}
BENCHMARK(BM_LabelsChangedFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The frame where drawing only what changed would save the most: one label of the fifty.
void BM_OneLabelChangedFrame(benchmark::State& state) {
    labelsChangedFrame(state, 1);
}
BENCHMARK(BM_OneLabelChangedFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// Fifty unchanged labels laid out again and drawn from their cached contents.
void BM_LabelsSteadyFrame(benchmark::State& state) {
    Screen screen;
    auto labels = addLabels(*screen.window);
    screen.frame();
    FrameMeter meter(state);
    for (auto _ : state) {
        meter.time([&] {
            for (auto& label : labels) label->setNeedsLayout();
            screen.frame();
        });
    }
    meter.report();
}
BENCHMARK(BM_LabelsSteadyFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
