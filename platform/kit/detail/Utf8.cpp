/*
 * Cuts UTF-8 bytes into characters and measures them in UTF-16 units. Both measuring functions
 * walk the output of characters(), so they agree on where a character begins and how a malformed
 * byte counts.
 */
#include "kit/detail/Utf8.h"

namespace kit::detail {

namespace {

// Length of the sequence starting with `lead`, or 1 for a byte that cannot start one.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// Checks only that the sequence fits in the text and that its later bytes have the continuation
// form 10xxxxxx; the value they encode is not examined.
bool wellFormed(std::string_view text, std::size_t at, std::size_t length) {
    if (at + length > text.size()) return false;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) >> 6) != 0x2) return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
        // A broken sequence gives up just its first byte, and the scan resumes at the next one, so
        // no input byte is lost and the loop always advances.
        if (!wellFormed(text, i, n)) n = 1;
        out.emplace_back(text.substr(i, n));
        i += n;
    }
    return out;
}

long utf16Length(std::string_view text) {
    long units = 0;
    // Code points that need four UTF-8 bytes lie above U+FFFF and take a surrogate pair in UTF-16;
    // a malformed byte counts as one unit.
    for (const auto& c : characters(text)) units += c.size() == 4 ? 2 : 1;
    return units;
}

std::string substringUtf16(std::string_view text, long location, long length) {
    std::string out;
    long index = 0;
    for (const auto& c : characters(text)) {
        // A character belongs to the range if its first unit does, so pairs are never split. In
        // "a", a four-byte character, "b", location 1 with length 1 returns the whole four-byte
        // character, and location 2 with length 1 returns nothing.
        if (index >= location && index < location + length) out += c;
        index += c.size() == 4 ? 2 : 1;
    }
    return out;
}

}  // namespace kit::detail
