/*
 * Converts between decimal text and whole fen using integers only. fenFromText is the lenient
 * reader that takes what number it finds; plainFen checks the shape of the whole text first and
 * then lets fenFromText do the sum. payableFen and isZeroAmount build on plainFen, so malformed
 * text is neither payable nor zero.
 */
#include "foundation/FenAmount.h"

#include <cctype>
#include <limits>

#include "sys/Format.h"

namespace ravo {

namespace {

// The spare yuan leaves room for the decimals: they add at most 90 + 9 + 1 = 100 fen, which still
// fits after the multiplication by 100.
constexpr std::int64_t kMaxYuan = std::numeric_limits<std::int64_t>::max() / 100 - 1;

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::int64_t fenFromText(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    std::int64_t yuan = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        const int digit = text[at] - '0';
        // Beyond any real amount: held at the largest one.
        yuan = yuan > (kMaxYuan - digit) / 10 ? kMaxYuan : yuan * 10 + digit;
    }
    std::int64_t fen = yuan * 100;
    if (at < text.size() && text[at] == '.') {
        ++at;
        int places = 0;
        for (; at < text.size() && isDigit(text[at]); ++at, ++places) {
            const int digit = text[at] - '0';
            if (places == 0) fen += digit * 10;
            if (places == 1) fen += digit;
            // Only the third decimal rounds, and later ones are skipped: "1.005" gives 100 + 1 =
            // 101. The sign is applied afterwards, so "-1.005" gives -101.
            if (places == 2 && digit >= 5) fen += 1;
        }
    }
    return negative ? -fen : fen;
}

namespace {

// A plain amount (digits, then "." and one or two decimals or none) in fen; none for anything else.
std::optional<std::int64_t> plainFen(const std::string& text) {
    const std::size_t point = text.find('.');
    const std::size_t whole = point == std::string::npos ? text.size() : point;
    const std::size_t decimals = point == std::string::npos ? 0 : text.size() - point - 1;
    // Twelve digits before the point stay far below kMaxYuan, so an amount accepted here is never
    // held at the limit.
    if (whole == 0 || whole > 12 || (point != std::string::npos && (decimals == 0 || decimals > 2))) return std::nullopt;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Only the first point is excused, so a second one fails as a non-digit.
        if (at != point && !isDigit(text[at])) return std::nullopt;
    }
    return fenFromText(text);
}

}  // namespace

std::optional<std::int64_t> payableFen(const std::string& text) {
    const auto fen = plainFen(text);
    if (!fen || *fen <= 0) return std::nullopt;
    return fen;
}

bool isZeroAmount(const std::string& text) {
    // An empty optional never equals 0, so unreadable text gives false.
    return plainFen(text) == 0;
}

std::string yuanText(std::int64_t fen) {
    const bool negative = fen < 0;
    // The lowest 64-bit value has no positive counterpart, so one is added before negating and
    // again after the change to unsigned.
    const std::uint64_t size = negative ? static_cast<std::uint64_t>(-(fen + 1)) + 1 : static_cast<std::uint64_t>(fen);
    return sys::format("%s%llu.%02llu", negative ? "-" : "", static_cast<unsigned long long>(size / 100),
                       static_cast<unsigned long long>(size % 100));
}

}  // namespace ravo
