/*
 * Converts between decimal texts and whole fen in integer arithmetic only, so no binary fraction
 * can shift a cent.
 */
#include "orders/OrderMoney.h"

#include <cctype>
#include <cstdlib>

#include "sys/Format.h"

namespace ravo {

namespace {

// More integer digits than this could not be held in fen.
constexpr std::size_t kMaxIntegerDigits = 15;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<std::int64_t> fenFromDecimalText(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    bool negative = false;
    if (begin < end && (text[begin] == '-' || text[begin] == '+')) negative = text[begin++] == '-';
    std::int64_t whole = 0;
    std::size_t integerDigits = 0;
    std::size_t i = begin;
    for (; i < end && isDigit(text[i]); ++i, ++integerDigits) {
        // Fifteen digits times 100 stays below 10^17, well inside 64 bits; leading zeros count as
        // digits too.
        if (integerDigits >= kMaxIntegerDigits) return std::nullopt;
        whole = whole * 10 + (text[i] - '0');
    }
    std::int64_t fraction = 0;
    std::size_t fractionDigits = 0;
    bool roundUp = false;
    if (i < end && text[i] == '.') {
        for (++i; i < end && isDigit(text[i]); ++i, ++fractionDigits) {
            if (fractionDigits < 2) {
                fraction = fraction * 10 + (text[i] - '0');
            } else if (fractionDigits == 2) {
                // Only the third decimal decides; later ones are just checked to be digits.
                // "1.995" gives 100 + 99 + 1 = 200.
                roundUp = text[i] >= '5';
            }
        }
    }
    // Leftover characters or no digit at all fail: "5." is 500, "." is none.
    if (i != end || integerDigits + fractionDigits == 0) return std::nullopt;
    // One decimal means tenths: "1.5" has fraction 5, which must count as 50.
    if (fractionDigits == 1) fraction *= 10;
    const std::int64_t fen = whole * 100 + fraction + (roundUp ? 1 : 0);
    return negative ? -fen : fen;
}

std::string decimalTextOfFen(std::int64_t fen) {
    const char* sign = fen < 0 ? "-" : "";
    // The sign is written apart because -5 / 100 is 0 and would lose it; -5 gives "-0.05".
    const std::int64_t magnitude = std::llabs(fen);
    return sys::format("%s%lld.%02lld", sign, static_cast<long long>(magnitude / 100),
                       static_cast<long long>(magnitude % 100));
}

}  // namespace ravo
