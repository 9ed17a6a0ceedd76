/*
 * Reads integers, decimals and hexadecimal numbers from the start of UTF-8 texts. The decimal
 * readers work in two steps: skipSpace finds where the number begins, then integerLength or
 * floatLength measures its extent, with 0 meaning no number. The value functions convert just that
 * extent, while the isPure functions ask whether only white space surrounds it. Hexadecimal has
 * its own loop that checks and converts digit by digit. The one piece of shared state is the C
 * locale object, created on first use.
 */
#include "sys/NumberScan.h"

#include <unicode/utf8.h>

#include <clocale>
#include <cstdlib>
#include <limits>

namespace sys {

namespace {

// Takes a decoded character, not a byte, so multi-byte spaces such as U+00A0 and U+3000 count as
// well.
bool isSpace(char32_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Byte offset of the first character at or after `from` that is not white space.
std::size_t skipSpace(const std::string& text, std::size_t from = 0) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    auto length = static_cast<int32_t>(text.size());
    auto i = static_cast<int32_t>(from);
    while (i < length) {
        int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        // U8_NEXT gives a negative value for ill-formed UTF-8, which ends the white space like a
        // visible character. `i` is already past the character by now, hence the saved `start`.
        if (c < 0 || !isSpace(static_cast<char32_t>(c))) return static_cast<std::size_t>(start);
    }
    return text.size();
}

// The extent of a leading integer (sign and digits) starting at `from`; 0 when none.
std::size_t integerLength(const std::string& text, std::size_t from) {
    std::size_t i = from;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    // A sign without digits counts as no number, so "-" and "+x" give 0.
    return i > digits ? i - from : 0;
}

// The extent of a leading decimal number starting at `from`; 0 when none.
std::size_t floatLength(const std::string& text, std::size_t from) {
    std::size_t i = from;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t mantissaDigits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++mantissaDigits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++mantissaDigits;
    }
    // Digits on either side of the point are enough: "5." and ".5" both have length 2, while "."
    // and "-." have none.
    if (mantissaDigits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t exponent = i + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        std::size_t digits = exponent;
        while (exponent < text.size() && isDigit(text[exponent])) ++exponent;
        // The exponent is taken only if it has digits. "2e+" therefore has length 1 and reads as
        // 2, while "2e+3" has length 4.
        if (exponent > digits) i = exponent;
    }
    return i - from;
}

template <class Int>
Int saturatingInteger(const std::string& text) {
    std::size_t start = skipSpace(text);
    std::size_t length = integerLength(text, start);
    if (length == 0) return 0;
    bool negative = text[start] == '-';
    std::size_t i = start + (text[start] == '+' || negative ? 1 : 0);
    // Accumulate towards the sign's limit, so the most negative value is reachable.
    Int value = 0;
    for (; i < start + length; ++i) {
        int digit = text[i] - '0';
        if (negative) {
            // The limit is tested before multiplying, because signed overflow is undefined. In 32
            // bits, with value -214748364, digit 8 gives a bound of -214748364 and the step
            // reaches -2147483648; digit 9 gives -214748363, so the result saturates.
            if (value < (std::numeric_limits<Int>::min() + digit) / 10)
                return std::numeric_limits<Int>::min();
            value = value * 10 - digit;
        } else {
            if (value > (std::numeric_limits<Int>::max() - digit) / 10)
                return std::numeric_limits<Int>::max();
            value = value * 10 + digit;
        }
    }
    return value;
}

// The C locale's reading (the decimal point is always "."): infinity on overflow, 0 on
// underflow.
locale_t cLocale() {
    static locale_t locale = ::newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

// Cutting the text first keeps strtod_l and strtof_l from accepting more than floatLength does,
// such as "inf", "nan" or hexadecimal: "0x1A" is cut to "0".
std::string leadingNumber(const std::string& text) {
    std::size_t start = skipSpace(text);
    return text.substr(start, floatLength(text, start));
}

bool wholeText(const std::string& text, std::size_t (*length)(const std::string&, std::size_t)) {
    std::size_t start = skipSpace(text);
    std::size_t n = length(text, start);
    // For " 12 " the number starts at 1 with length 2, and skipping space from 3 reaches the end
    // at 4. Empty or blank text fails on `n > 0`.
    return n > 0 && skipSpace(text, start + n) == text.size();
}

}  // namespace

std::int64_t integerValue(const std::string& text) {
    return saturatingInteger<std::int64_t>(text);
}

std::int32_t intValue(const std::string& text) {
    return saturatingInteger<std::int32_t>(text);
}

double doubleValue(const std::string& text) {
    std::string number = leadingNumber(text);
    return number.empty() ? 0.0 : ::strtod_l(number.c_str(), nullptr, cLocale());
}

float floatValue(const std::string& text) {
    std::string number = leadingNumber(text);
    return number.empty() ? 0.0f : ::strtof_l(number.c_str(), nullptr, cLocale());
}

bool isPureInt(const std::string& text) {
    return wholeText(text, integerLength);
}

bool isPureFloat(const std::string& text) {
    return wholeText(text, floatLength);
}

std::optional<std::uint64_t> scanHexUnsigned(const std::string& text) {
    std::size_t i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The prefix is skipped only when a hex digit follows. In "0xg" the "0" is then read as the
    // number itself, giving 0 rather than none.
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        hexValue(text[i + 2]) >= 0) {
        i += 2;
    }
    std::uint64_t value = 0;
    bool digits = false, saturated = false;
    for (; i < text.size() && hexValue(text[i]) >= 0; ++i) {
        digits = true;
        // If any of the top four bits is set, shifting in another digit would lose them.
        if (value > (UINT64_MAX >> 4)) saturated = true;
        if (!saturated) value = (value << 4) | static_cast<std::uint64_t>(hexValue(text[i]));
    }
    if (!digits) return std::nullopt;
    if (saturated) value = UINT64_MAX;
    // Unsigned subtraction wraps, so "-1" gives 2^64 - 1.
    return negative ? 0 - value : value;
}

}  // namespace sys
