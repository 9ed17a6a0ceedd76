#pragma once

#include <cstdint>
#include <vector>

#include "gfx/BoxBlur.h"

namespace gfx::detail {

// Internal to gfx: box blurs that remember their last few inputs and results, so a band whose
// pixels are the same as when it was last blurred is copied instead of blurred again (a bar's
// frost over content that did not move). The result is always exactly boxBlur's.
class BlurCache {
public:
    void blur(const PixelBox& box, int left, int top, int right, int bottom, int radius);

private:
    struct Entry {
        int width = 0;
        int height = 0;
        int radius = 0;
        std::vector<std::uint8_t> before;
        std::vector<std::uint8_t> after;
    };
    // Two bars a screen: the navigation bar and the tab bar.
    static constexpr std::size_t kEntries = 2;

    std::vector<Entry> entries_;  // the most recently used first
};

}  // namespace gfx::detail
