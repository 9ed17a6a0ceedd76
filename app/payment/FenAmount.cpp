/*
 * Scans a text once, from sign to whole digits to decimals, adding up fen in a 64-bit integer, and
 * formats such an amount back as yuan.
 */
#include "payment/FenAmount.h"

#include <cctype>
#include <cstdlib>

#include "sys/Format.h"

namespace ravo {

namespace {

// More integer digits than this could not be held in fen.
constexpr int kMaxIntegerDigits = 15;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::int64_t fenFromText(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::int64_t fen = 0;
    for (int digits = 0; i < text.size() && isDigit(text[i]); ++i) {
        // Digits past the fifteenth are read over but not added, which keeps the later
        // multiplication by 100 within 64 bits.
        if (++digits <= kMaxIntegerDigits) fen = fen * 10 + (text[i] - '0');
    }
    fen *= 100;
    if (i < text.size() && text[i] == '.') {
        int place = 0;
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++place) {
            const int digit = text[i] - '0';
            // "1.235" gives 100 + 20 + 3 + 1 = 124; decimals after the third have no effect. The
            // sign is applied last, so "-1.235" gives -124.
            if (place == 0) fen += digit * 10;
            if (place == 1) fen += digit;
            if (place == 2 && digit >= 5) fen += 1;
        }
    }
    return negative ? -fen : fen;
}

std::string yuanText(std::int64_t fen) {
    const std::int64_t magnitude = std::llabs(fen);
    // The sign comes from `fen` itself, because -30 / 100 is 0 and would lose it.
    return sys::format("%s%lld.%02lld", fen < 0 ? "-" : "", static_cast<long long>(magnitude / 100),
                       static_cast<long long>(magnitude % 100));
}

}  // namespace ravo
