// The endless departure-date wheels (1,300 month rows, up to 3,200 day rows) rebuilt on a
// month turn, and a frame of a two-column grid of 1,000 items scrolling, against the 16.7 ms
// budget of 60 frames a second (375 x 667 window, scale 2), the frame beside the floor (FrameMeter).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchScreen.h"
#include "FrameMeter.h"
#include "gfx/Image.h"
#include "kit/CollectionView.h"
#include "kit/CollectionViewDataSource.h"
#include "kit/CollectionViewDelegateFlowLayout.h"
#include "kit/Label.h"
#include "kit/PickerView.h"
#include "kit/PickerViewDataSource.h"
#include "kit/PickerViewDelegate.h"

namespace {

using Screen = ravo::bench::BenchScreen;

// Month and day wheels of 100 repeats, with bold 12-point labels.
class DateWheels : public kit::PickerViewDataSource, public kit::PickerViewDelegate {
public:
    // The benchmark changes this between reloads; the picker has to be reloaded to take up the new
    // count.
    int dayRows = 3200;
    // Counts labels created, not rows shown, so it tells how well reuse works.
    int labels = 0;
    int numberOfComponentsInPickerView(kit::PickerView&) override { return 2; }
    int numberOfRowsInComponent(kit::PickerView&, int component) override {
        // Component 0 is the month wheel with 13 x 100 rows, component 1 the day wheel.
        return component ? dayRows : 1300;
    }
    std::optional<double> widthForComponent(kit::PickerView&, int) override { return 100; }
    std::optional<double> rowHeightForComponent(kit::PickerView&, int) override { return 30; }
    std::shared_ptr<kit::View> viewForRow(kit::PickerView&, int row, int component,
                                          const std::shared_ptr<kit::View>& reusing) override {
        // Null when the picker offers no view or one that is no label; a new label is made then.
        auto label = std::dynamic_pointer_cast<kit::Label>(reusing);
        if (!label) {
            label = std::make_shared<kit::Label>();
            // The font is set only on creation, as a reused label keeps it; the text is set for
            // every row.
            label->setFont(gfx::Font::boldSystemFont(12));
            ++labels;
        }
        // The remainder repeats the labels along the wheel: day row 1450 gives 1450 % 32 = 10.
        label->setText(component ? std::to_string(row % 32) + "日-星期五"
                                 : "2015年-" + std::to_string(row % 13) + "月");
        return label;
    }
};

// A turn of the month wheel: the day wheel gets a new month's rows, goes to its middle row and
// lays out its visible rows.
void BM_DayWheelRebuild(benchmark::State& state) {
    Screen screen;
    auto wheels = std::make_shared<DateWheels>();
    auto picker = std::make_shared<kit::PickerView>(kit::Rect(10, 70, 355, 195));
    picker->setDataSource(wheels);
    picker->setDelegate(wheels);
    screen.window->addSubview(picker);
    // Row 650 is the middle of the 1,300 month rows, set without animation.
    picker->selectRow(650, 0, false);
    // Drawn before the loop, so first-time setup stays out of the timing, though the labels it
    // makes are in the counter.
    screen.frame();
    int month = 0;
    for (auto _ : state) {
        month = (month + 1) % 12;
        // Cycles through 3,000, 3,100 and 2,900 rows, so the count differs from the previous one
        // on every turn.
        wheels->dayRows = (29 + month % 3) * 100;
        // The count is changed first, then reloaded, and only then is the middle row picked, for
        // example 1,500 of 3,000.
        picker->reloadComponent(1);
        picker->selectRow(wheels->dayRows / 2, 1, false);
        // Makes the pending layout happen inside the timed iteration. No frame is drawn here, so
        // the result is the cost of the rebuild alone.
        picker->layoutIfNeeded();
    }
    // The total over all iterations; a value growing with their number would mean labels are made
    // instead of reused.
    state.counters["labels"] = wheels->labels;
}
BENCHMARK(BM_DayWheelRebuild)->Unit(benchmark::kMicrosecond);

// Supplies both the cells and the sizes that make the flow layout a grid of two columns.
class Companies : public kit::CollectionViewDataSource, public kit::CollectionViewDelegateFlowLayout {
public:
    int created = 0;
    int numberOfItemsInSection(kit::CollectionView&, int) override { return 1000; }
    std::shared_ptr<kit::CollectionViewCell> cellForItemAtIndexPath(kit::CollectionView& view,
                                                                    const kit::IndexPath& ip) override {
        // Used without a null check, so the class must be registered under this identifier before
        // the first layout.
        auto cell = view.dequeueReusableCellWithReuseIdentifier("cruiseShipComCell", ip);
        // An empty content view marks a cell that is new; a reused one already has its label. The
        // label takes the cell's bounds once, which holds because all items have the same size.
        if (cell->contentView()->subviews().empty()) {
            cell->contentView()->addSubview(std::make_shared<kit::Label>(cell->bounds()));
            ++created;
        }
        // The cast is unchecked: it relies on the label being the first subview of the content
        // view.
        std::static_pointer_cast<kit::Label>(cell->contentView()->subviews().front())
            ->setText("皇家加勒比邮轮 " + std::to_string(ip.row));
        return cell;
    }
    std::optional<kit::Size> sizeForItemAtIndexPath(kit::CollectionView& view, kit::CollectionViewFlowLayout&,
                                                    const kit::IndexPath&) override {
        // At a width of 375 an item is 187.5 x 76.875, so two fill a line exactly and 1,000 items
        // take 500 lines.
        double w = view.bounds().width();
        return kit::Size{w / 2, w * 0.205};
    }
    std::optional<double> minimumLineSpacingForSectionAtIndex(kit::CollectionView&,
                                                              kit::CollectionViewFlowLayout&, int) override {
        return 0;
    }
    std::optional<double> minimumInteritemSpacingForSectionAtIndex(kit::CollectionView&,
                                                                   kit::CollectionViewFlowLayout&,
                                                                   int) override {
        // With two half-width items a line has no room to spare; a gap above zero would push the
        // second item to the next line.
        return 0;
    }
};

// Scrolling the grid by 40 points a frame: new rows come into view and reuse cells.
void BM_GridScrollFrame(benchmark::State& state) {
    Screen screen;
    auto companies = std::make_shared<Companies>();
    auto grid = std::make_shared<kit::CollectionView>(screen.window->bounds(), nullptr);
    grid->registerClass<kit::CollectionViewCell>("cruiseShipComCell");
    grid->setDataSource(companies);
    grid->setDelegate(companies);
    screen.window->addSubview(grid);
    // Comes before the content size is read below, so the grid has been laid out by then, and
    // keeps the first cells out of the timing.
    screen.frame();
    double y = 0;
    double end = grid->contentSize().height - grid->bounds().height();
    ravo::bench::FrameMeter meter(state);
    for (auto _ : state) {
        // Goes back to the top before the offset would pass the end. A line is 76.875 points high,
        // so a new one comes into view about every second frame.
        y = y + 40 > end ? 0 : y + 40;
        // Only the work in the lambda is timed; the offset is computed outside it.
        meter.time([&] {
            grid->setContentOffset({0, y});
            screen.frame();
        });
    }
    meter.report();
    state.counters["cells"] = companies->created;
}
// Manual time makes the benchmark use the durations measured by the meter instead of the whole
// loop body.
BENCHMARK(BM_GridScrollFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
