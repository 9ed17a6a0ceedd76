#include "gfx/BlurCache.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace gfx::detail {

namespace {

constexpr int kChannels = 4;

// Calls f(rowInBox, rowInCopy) for each row of the rectangle, a copy holding the rows packed.
template <class F>
void eachRow(const PixelBox& box, int left, int top, int width, int height, F&& f) {
    const auto bytes = static_cast<std::size_t>(width) * kChannels;
    for (int y = 0; y < height; ++y)
        f(box.data + static_cast<std::ptrdiff_t>(top + y) * box.stride + left * kChannels, y * bytes, bytes);
}

}  // namespace

void BlurCache::blur(const PixelBox& box, int left, int top, int right, int bottom, int radius) {
    if (!box.data || radius <= 0 || right <= left || bottom <= top) return;
    const int width = right - left;
    const int height = bottom - top;
    // The blur reads only the rectangle's pixels, so the same pixels give the same result
    // wherever the rectangle lies.
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        if (entry->width != width || entry->height != height || entry->radius != radius) continue;
        bool same = true;
        eachRow(box, left, top, width, height, [&](const std::uint8_t* row, std::size_t at, std::size_t bytes) {
            same = same && std::memcmp(row, &entry->before[at], bytes) == 0;
        });
        if (!same) continue;
        eachRow(box, left, top, width, height, [&](std::uint8_t* row, std::size_t at, std::size_t bytes) {
            std::memcpy(row, &entry->after[at], bytes);
        });
        std::rotate(entries_.begin(), entry, entry + 1);
        return;
    }
    // A miss: the least recently used entry (or a new one) takes this band.
    if (entries_.size() < kEntries) entries_.emplace_back();
    std::rotate(entries_.begin(), entries_.end() - 1, entries_.end());
    Entry& entry = entries_.front();
    entry.width = width;
    entry.height = height;
    entry.radius = radius;
    const auto size = static_cast<std::size_t>(width) * kChannels * static_cast<std::size_t>(height);
    entry.before.resize(size);
    entry.after.resize(size);
    eachRow(box, left, top, width, height, [&](const std::uint8_t* row, std::size_t at, std::size_t bytes) {
        std::memcpy(&entry.before[at], row, bytes);
    });
    boxBlur(box, left, top, right, bottom, radius);
    eachRow(box, left, top, width, height, [&](const std::uint8_t* row, std::size_t at, std::size_t bytes) {
        std::memcpy(&entry.after[at], row, bytes);
    });
}

}  // namespace gfx::detail
