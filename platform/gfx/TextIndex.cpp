/*
 * Repairs malformed UTF-8 and converts between byte offsets and UTF-16 indexes. validUtf8 checks
 * each sequence in full through sequenceLength; the other functions tell lead bytes from
 * continuation bytes by their top bits alone, so their results hold only for text already valid.
 * Each conversion scans from the start, so its cost grows with the text.
 */
#include "gfx/TextIndex.h"

namespace gfx::detail {

namespace {

// Length of the well-formed UTF-8 sequence at `i`, or 0 when it is malformed.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    if (b < 0x80) return 1;
    std::size_t n;
    unsigned int cp;
    if ((b & 0xE0) == 0xC0) {
        n = 2;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4;
        cp = b & 0x07;
    } else {
        return 0;
    }
    // Must precede the loop, which would otherwise read past the end of a cut-off sequence.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by length, to reject overlong forms: C0 80 decodes to 0, below the two-byte minimum
    // 0x80.
    static constexpr unsigned int kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// UTF-16 units of the (valid) sequence starting with lead byte `b`.
int unitsOf(unsigned char b) {
    return (b & 0xF8) == 0xF0 ? 2 : 1;
}

bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

}  // namespace

std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = sequenceLength(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Advancing one byte keeps valid text that follows: E2 82 41 gives two U+FFFD, then
            // "A".
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

long utf16Length(std::string_view text) {
    long units = 0;
    for (unsigned char b : text) {
        if (!isContinuation(b)) units += unitsOf(b);
    }
    return units;
}

std::size_t byteOffset(std::string_view text, long utf16Index) {
    long units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto b = static_cast<unsigned char>(text[i]);
        if (isContinuation(b)) continue;
        units += unitsOf(b);
        // With a one-byte character before a four-byte one, index 2 gives offset 1: the count goes
        // from 1 to 3.
        if (units > utf16Index) return i;
    }
    return text.size();
}

long utf16Index(std::string_view text, std::size_t offset) {
    if (offset > text.size()) offset = text.size();
    while (offset > 0 && offset < text.size() && isContinuation(static_cast<unsigned char>(text[offset]))) {
        --offset;
    }
    return utf16Length(text.substr(0, offset));
}

}  // namespace gfx::detail
