#include "orders/TextRange.h"

#include <algorithm>

#include "sys/Text.h"

namespace ravo {

namespace {

// The byte offset of the UTF-16 offset `units` (a unit inside a character counts from its end).
std::size_t byteOffset(const std::u32string& points, long units) {
    std::size_t bytes = 0;
    long seen = 0;
    for (char32_t c : points) {
        if (seen >= units) break;
        seen += c > 0xFFFF ? 2 : 1;
        bytes += sys::fromCodePoints(std::u32string(1, c)).size();
    }
    return bytes;
}

}  // namespace

std::string replacingRange(const std::string& text, gfx::Range range, const std::string& replacement) {
    // Invalid bytes read as U+FFFD: work on the text the field really shows.
    const std::u32string points = sys::codePoints(text);
    const std::string shown = sys::fromCodePoints(points);
    const long location = std::max(0L, range.location);
    const std::size_t begin = byteOffset(points, location);
    const std::size_t end = std::max(begin, byteOffset(points, location + std::max(0L, range.length)));
    return shown.substr(0, begin) + replacement + shown.substr(end);
}

}  // namespace ravo
