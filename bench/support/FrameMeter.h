#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "gfx/Canvas.h"
#include "gfx/Image.h"
#include "kit/Renderer.h"
#include "kit/Screen.h"

namespace ravo::bench {

// The common form of every frame benchmark: the frame's time, beside a floor measured in the same
// run (one full-screen paint of a cached image into the screen's surface: what any frame that
// draws the whole screen costs at least), and their ratio, the figure to watch as screens grow.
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
        const double floor = floorSeconds(scale_);
        state_.counters["frame_ms"] = frame * 1e3;
        state_.counters["floor_ms"] = floor * 1e3;
        state_.counters["ratio"] = floor > 0 ? frame / floor : 0;
    }

    // The median of a few paints of the screen as it stands, kept as an image, into the
    // screen's surface.
    static double floorSeconds(double scale) {
        constexpr int kPaints = 31;
        const auto picture = kit::Renderer::renderScreen(scale);
        if (!picture) return 0;
        gfx::Canvas& surface = kit::Renderer::screenSurface(scale);
        std::vector<double> times;
        for (int i = 0; i < kPaints; ++i) {
            const auto start = Clock::now();
            surface.drawImage(*picture, kit::Screen::bounds());
            benchmark::DoNotOptimize(surface.pixels().data);
            times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        }
        std::nth_element(times.begin(), times.begin() + kPaints / 2, times.end());
        return times[kPaints / 2];
    }

private:
    using Clock = std::chrono::steady_clock;
    benchmark::State& state_;
    double scale_;
    double total_ = 0;
    int frames_ = 0;
};

}  // namespace ravo::bench
