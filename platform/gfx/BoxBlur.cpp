#include "gfx/BoxBlur.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "gfx/RoundedMean.h"

namespace gfx::detail {

namespace {

constexpr int kChannels = 4;

// One running-sum box pass along a row of `count` pixels, the four channels at once; the edges
// repeat the end pixels. `padded` is scratch space.
void blurRow(std::uint8_t* row, int count, int radius, std::vector<std::uint8_t>& padded) {
    const int window = 2 * radius + 1;
    padded.resize(static_cast<std::size_t>(count + window) * kChannels);
    std::uint8_t* to = padded.data();
    for (int i = -radius; i < count + radius + 1; ++i, to += kChannels)
        std::memcpy(to, row + std::clamp(i, 0, count - 1) * kChannels, kChannels);
    const std::uint8_t* source = padded.data();
    const RoundedMean mean(static_cast<std::uint64_t>(window));
    int sum[kChannels] = {};
    for (int i = 0; i < window; ++i) {
        for (int c = 0; c < kChannels; ++c) sum[c] += source[i * kChannels + c];
    }
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < kChannels; ++c) {
            row[i * kChannels + c] = mean(sum[c]);
            sum[c] += source[(i + window) * kChannels + c] - source[i * kChannels + c];
        }
    }
}

// The same pass down every column of the box at once, row after row (the memory's order): a
// running sum per byte of a row, over a copy of the rows. `copy` and `sums` are scratch space.
void blurColumns(std::uint8_t* origin, int stride, int bytes, int height, int radius,
                 std::vector<std::uint8_t>& copy, std::vector<int>& sums) {
    const int window = 2 * radius + 1;
    copy.resize(static_cast<std::size_t>(bytes) * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(&copy[static_cast<std::size_t>(y) * bytes], origin + static_cast<std::ptrdiff_t>(y) * stride,
                    static_cast<std::size_t>(bytes));
    auto row = [&](int y) { return &copy[static_cast<std::size_t>(std::clamp(y, 0, height - 1)) * bytes]; };
    const RoundedMean mean(static_cast<std::uint64_t>(window));
    sums.assign(static_cast<std::size_t>(bytes), 0);
    for (int y = -radius; y <= radius; ++y) {
        const std::uint8_t* r = row(y);
        for (int k = 0; k < bytes; ++k) sums[k] += r[k];
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = origin + static_cast<std::ptrdiff_t>(y) * stride;
        const std::uint8_t* add = row(y + radius + 1);
        const std::uint8_t* drop = row(y - radius);
        for (int k = 0; k < bytes; ++k) {
            out[k] = mean(sums[k]);
            sums[k] += add[k] - drop[k];
        }
    }
}

}  // namespace

void boxBlur(const PixelBox& box, int left, int top, int right, int bottom, int radius) {
    if (!box.data || radius <= 0 || right <= left || bottom <= top) return;
    // Kept between calls: the bars blur the same band on every frame.
    thread_local std::vector<std::uint8_t> scratch;
    thread_local std::vector<int> sums;
    const int width = right - left;
    const int height = bottom - top;
    std::uint8_t* origin = box.data + static_cast<std::ptrdiff_t>(top) * box.stride + left * kChannels;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y)
            blurRow(origin + static_cast<std::ptrdiff_t>(y) * box.stride, width, radius, scratch);
        blurColumns(origin, box.stride, width * kChannels, height, radius, scratch, sums);
    }
}

}  // namespace gfx::detail
