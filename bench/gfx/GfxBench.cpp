// Costs of the pieces a frame is made of: measuring and drawing labels on a 375 x 667 screen
// at scale 2, and the bitmap work of the image helpers.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "gfx/Canvas.h"
#include "gfx/ImageOps.h"
#include "gfx/TextLayout.h"

namespace {

const gfx::Size kScreen{375, 667};

std::string labelText(int i) {
    return "皇家加勒比海洋量子号 " + std::to_string(i) + " 日本福冈 5晚6天 ￥" + std::to_string(3999 + i) +
           "起";
}

gfx::TextStyle labelStyle() {
    gfx::TextStyle style;
    style.font = gfx::Font::systemFont(14);
    style.lineBreak = gfx::LineBreakMode::TruncateTail;
    style.numberOfLines = 2;
    return style;
}

// The same text again: what a frame redrawing an unchanged screen costs.
void BM_MeasureRepeated(benchmark::State& state) {
    auto style = labelStyle();
    std::string text = labelText(1);
    for (auto _ : state) benchmark::DoNotOptimize(gfx::TextLayout::measure(text, style, {200, 0}));
}
BENCHMARK(BM_MeasureRepeated);

// A new text every time: what a table filling new cells costs.
void BM_MeasureNew(benchmark::State& state) {
    auto style = labelStyle();
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(gfx::TextLayout::measure(labelText(++i), style, {200, 0}));
}
BENCHMARK(BM_MeasureNew);

// One frame of a screen of 50 labels as the window draws it: the screen's kept surface cleared,
// then for each label its background, measure and text.
void BM_FrameOf50Labels(benchmark::State& state) {
    auto style = labelStyle();
    std::vector<std::string> texts;
    for (int i = 0; i < 50; ++i) texts.push_back(labelText(i));
    gfx::Canvas surface(kScreen, 2, true);
    for (auto _ : state) {
        surface.clear();
        for (int i = 0; i < 50; ++i) {
            gfx::Rect row(10, 10 + i * 13, 355, 13);
            gfx::Size size = gfx::TextLayout::measure(texts[i], style, row.size);
            surface.fillRect(row, gfx::Color::white(0.95));
            surface.drawText(texts[i], gfx::Rect(row.origin, size), style, gfx::Color::black());
        }
        benchmark::DoNotOptimize(surface.pixels().data);
    }
    state.SetLabel("per frame; budget 16.7 ms");
}
BENCHMARK(BM_FrameOf50Labels)->Unit(benchmark::kMillisecond);

std::shared_ptr<gfx::Image> screenImage() {
    gfx::Canvas canvas(kScreen, 2, true);
    for (int i = 0; i < 40; ++i) {
        canvas.fillEllipse(gfx::Rect(i * 9, i * 16, 120, 90), gfx::Color(i / 40.0, 0.4, 1 - i / 40.0, 0.7));
    }
    return canvas.makeImage();
}

// The search screen's background: box 49, three passes, over a full screen at scale 2.
void BM_BoxBlur49(benchmark::State& state) {
    auto image = screenImage();
    for (auto _ : state) benchmark::DoNotOptimize(gfx::ImageOps::boxBlurred(*image, 49));
}
BENCHMARK(BM_BoxBlur49)->Unit(benchmark::kMillisecond);

void BM_GaussianBlur10(benchmark::State& state) {
    auto image = screenImage();
    for (auto _ : state) benchmark::DoNotOptimize(gfx::ImageOps::gaussianBlurred(*image, 10));
}
BENCHMARK(BM_GaussianBlur10)->Unit(benchmark::kMillisecond);

void BM_DecodePng(benchmark::State& state) {
    std::string png = *screenImage()->pngData();
    for (auto _ : state) benchmark::DoNotOptimize(gfx::Image::fromData(png, 2));
}
BENCHMARK(BM_DecodePng)->Unit(benchmark::kMillisecond);

void BM_DecodeJpeg(benchmark::State& state) {
    std::string jpeg = *screenImage()->jpegData(0.5);
    for (auto _ : state) benchmark::DoNotOptimize(gfx::Image::fromData(jpeg, 2));
}
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
