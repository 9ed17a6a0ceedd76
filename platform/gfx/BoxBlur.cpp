#include "gfx/BoxBlur.h"

#include <algorithm>
#include <vector>

namespace gfx::detail {

namespace {

// One running-sum box pass over `count` pixels `step` bytes apart, each channel alone; the
// edges repeat the end pixels.
void blurLine(std::uint8_t* first, int count, int step, int radius, std::vector<std::uint8_t>& line) {
    line.resize(static_cast<std::size_t>(count) * 4);
    for (int i = 0; i < count; ++i) std::copy_n(first + i * step, 4, &line[static_cast<std::size_t>(i) * 4]);
    const int window = 2 * radius + 1;
    for (int channel = 0; channel < 4; ++channel) {
        auto at = [&](int i) {
            return static_cast<int>(
                line[static_cast<std::size_t>(std::clamp(i, 0, count - 1)) * 4 + channel]);
        };
        int sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += at(i);
        for (int i = 0; i < count; ++i) {
            first[i * step + channel] = static_cast<std::uint8_t>((sum + window / 2) / window);
            sum += at(i + radius + 1) - at(i - radius);
        }
    }
}

}  // namespace

void boxBlur(const PixelBox& box, int left, int top, int right, int bottom, int radius) {
    if (!box.data || radius <= 0 || right <= left || bottom <= top) return;
    std::vector<std::uint8_t> line;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = top; y < bottom; ++y)
            blurLine(box.data + static_cast<std::ptrdiff_t>(y) * box.stride + left * 4, right - left, 4,
                     radius, line);
        for (int x = left; x < right; ++x)
            blurLine(box.data + static_cast<std::ptrdiff_t>(top) * box.stride + x * 4, bottom - top,
                     box.stride, radius, line);
    }
}

}  // namespace gfx::detail
