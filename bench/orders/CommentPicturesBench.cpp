// Building the comment's pictures, which runs on the main thread inside the "提交" tap: each
// photo's centred square cut, encoded as JPEG at quality 0.5 and as base64; one screen-size
// photo (750 x 1334 pixels, as the picker delivers them) and five in a row.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "gfx/Canvas.h"
#include "gfx/Image.h"
#include "orders/RVOrderCommentVC.h"

namespace {

// A photo with detail across it, so the encoder has work like a real one's.
std::shared_ptr<gfx::Image> photo(int seed) {
    const double width = 750;
    const double height = 1334;
    gfx::Canvas canvas({width, height}, 1, true);
    for (int band = 0; band < 64; ++band) {
        const double shade = ((band * 37 + seed * 11) % 100) / 100.0;
        canvas.fillRect(gfx::Rect(0, band * height / 64, width, height / 64 + 1),
                        gfx::Color(shade, 1 - shade, (band % 7) / 7.0));
        canvas.fillRect(gfx::Rect((band * 53) % 700, band * height / 64, 50, 18), gfx::Color(1 - shade, shade, 0.5));
    }
    return canvas.makeImage();
}

void BM_OnePicture(benchmark::State& state) {
    const auto image = photo(1);
    for (auto _ : state) benchmark::DoNotOptimize(ravo::RVOrderCommentVC::pictureStream(image));
}
BENCHMARK(BM_OnePicture)->Unit(benchmark::kMillisecond);

void BM_FivePictures(benchmark::State& state) {
    std::vector<std::shared_ptr<gfx::Image>> photos;
    for (int i = 0; i < 5; ++i) photos.push_back(photo(i));
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const auto& image : photos) bytes += ravo::RVOrderCommentVC::pictureStream(image).size();
    }
    state.counters["base64_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FivePictures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
