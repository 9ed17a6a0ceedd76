#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

#include "kit/Renderer.h"

namespace ravo::bench {

// The common form of every frame benchmark: the frame's time, beside a floor measured in the same
// run (a full redraw of the same screen with nothing changed: what a frame of that screen costs
// at least), and their ratio, the figure to watch as screens grow.
//
//     void BM_Something(benchmark::State& state) {
//         ... set up the screen ...
//         FrameMeter meter(state);
//         for (auto _ : state) {
//             ... prepare the frame (not timed) ...
//             meter.time([&] { ... the frame: reply or input to pixels ... });
//         }
//         meter.report();
//     }
//     BENCHMARK(BM_Something)->UseManualTime()->Unit(benchmark::kMillisecond);
//
// The frame must draw the screen (kit::Renderer::drawScreen) at the meter's scale. With
// UseManualTime the time column is the frames' own; the counters frame_ms, floor_ms and ratio
// follow it.
class FrameMeter {
public:
    explicit FrameMeter(benchmark::State& state, double scale = 2) : state_(state), scale_(scale) {}

    template <class Frame>
    void time(Frame&& frame) {
        const auto start = Clock::now();
        frame();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state_.SetIterationTime(seconds);
        total_ += seconds;
        ++frames_;
    }

    void report() {
        if (frames_ == 0) return;
        const double frame = total_ / frames_;
        const double floor = kit::Renderer::floorSeconds(scale_);
        state_.counters["frame_ms"] = frame * 1e3;
        state_.counters["floor_ms"] = floor * 1e3;
        state_.counters["ratio"] = floor > 0 ? frame / floor : 0;
    }

private:
    using Clock = std::chrono::steady_clock;
    benchmark::State& state_;
    double scale_;
    double total_ = 0;
    int frames_ = 0;
};

}  // namespace ravo::bench
