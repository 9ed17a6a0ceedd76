/*
 * Works on UTF-8 strings by decoding them with ICU's macros into code points, or by converting
 * them to ICU's UTF-16 strings where case or digit order matters. codePoints() and
 * fromCodePoints() are the decoding and encoding steps that other functions here reuse. Plain
 * searching, splitting and replacing work on the raw bytes, so they neither decode nor repair the
 * text.
 */
#include "sys/Text.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "sys/IcuSupport.h"

namespace sys {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

int sign(int value) {
    return (value > 0) - (value < 0);
}

}  // namespace

std::u32string codePoints(const std::string& text) {
    std::u32string result;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    int32_t length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        // U8_NEXT moves i past the sequence and gives a negative c when it is ill-formed, so bad
        // input still advances the loop.
        result.push_back(c < 0 ? kReplacement : static_cast<char32_t>(c));
    }
    return result;
}

std::string fromCodePoints(const std::u32string& text) {
    std::string result;
    for (char32_t c : text) {
        // Surrogates and values past U+10FFFF have no valid UTF-8 form, and the unsafe append
        // below does not check for them.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
        uint8_t buffer[4];
        int32_t length = 0;
        U8_APPEND_UNSAFE(buffer, length, static_cast<UChar32>(c));  // c is a valid scalar value
        result.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
    }
    return result;
}

std::size_t utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (char32_t c : codePoints(text)) units += c > 0xFFFF ? 2 : 1;
    return units;
}

std::string utf8PrefixShorterThan(const std::string& text, std::size_t limitBytes) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    int32_t length = static_cast<int32_t>(text.size());
    std::string prefix;
    for (int32_t i = 0; i < length;) {
        int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        // An ill-formed sequence counts as the three bytes of U+FFFD, not by its own length.
        std::string character =
            c < 0 ? fromCodePoints(std::u32string(1, kReplacement))
                  : text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start));
        // The limit itself is never reached: "a中" is 4 bytes, so a limit of 4 gives "a" and 5
        // gives the whole text. A limit of 0 gives an empty one.
        if (prefix.size() + character.size() >= limitBytes) break;
        prefix += character;
    }
    return prefix;
}

std::vector<std::string> componentsSeparatedBy(const std::string& text, const std::string& separator) {
    // find() would match an empty separator at start without advancing, and the loop would never
    // end.
    if (separator.empty()) return {text};
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t found; (found = text.find(separator, start)) != std::string::npos;) {
        pieces.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string replaceAll(const std::string& text, const std::string& target, const std::string& replacement) {
    if (target.empty()) return text;
    std::string result;
    std::size_t start = 0;
    for (std::size_t found; (found = text.find(target, start)) != std::string::npos;) {
        result.append(text, start, found - start);
        result += replacement;
        // The search goes on after the match in the source, so inserted text is not searched
        // again: replacing "aa" by "a" turns "aaa" into "aa".
        start = found + target.size();
    }
    result.append(text, start);
    return result;
}

bool contains(const std::string& text, const std::string& part) {
    return !part.empty() && text.find(part) != std::string::npos;
}

bool containsIgnoringCase(const std::string& text, const std::string& part) {
    if (part.empty()) return false;
    // Folding can change the length, as ß becomes ss, so "STRASSE" is found in "straße".
    icu::UnicodeString haystack = icu_support::toUnicode(text).foldCase();
    icu::UnicodeString needle = icu_support::toUnicode(part).foldCase();
    return haystack.indexOf(needle) >= 0;
}

std::string lowercase(const std::string& text) {
    return icu_support::toUtf8(icu_support::toUnicode(text).toLower(icu::Locale::getRoot()));
}

std::string uppercase(const std::string& text) {
    return icu_support::toUtf8(icu_support::toUnicode(text).toUpper(icu::Locale::getRoot()));
}

int compareNumeric(const std::string& a, const std::string& b) {
    icu::UnicodeString x = icu_support::toUnicode(a), y = icu_support::toUnicode(b);
    int32_t i = 0, j = 0;
    while (i < x.length() && j < y.length()) {
        if (isAsciiDigit(x[i]) && isAsciiDigit(y[j])) {
            int32_t endX = i, endY = j;
            while (endX < x.length() && isAsciiDigit(x[endX])) ++endX;
            while (endY < y.length() && isAsciiDigit(y[endY])) ++endY;
            // Compare the values: without leading zeros, a longer run is larger.
            int32_t startX = i, startY = j;
            while (startX + 1 < endX && x[startX] == u'0') ++startX;
            while (startY + 1 < endY && y[startY] == u'0') ++startY;
            // The skip leaves at least one digit, so "000" compares as "0". For "a10" and "a9" the
            // lengths 2 and 1 decide; equal lengths compare digit by digit, so a long run has no
            // number to overflow.
            int32_t lengthX = endX - startX, lengthY = endY - startY;
            if (lengthX != lengthY) return lengthX < lengthY ? -1 : 1;
            int order = x.compare(startX, lengthX, y, startY, lengthY);
            if (order != 0) return sign(order);
            i = endX;
            j = endY;
            continue;
        }
        if (x[i] != y[j]) return x[i] < y[j] ? -1 : 1;
        ++i;
        ++j;
    }
    // Everything compared so far was equal, so the text with something left is the larger: "a7b"
    // comes after "a07".
    if (i < x.length()) return 1;
    if (j < y.length()) return -1;
    return 0;
}

bool containsChinese(const std::string& text) {
    for (char32_t c : codePoints(text)) {
        if (c > 0x4E00 && c < 0x9FFF) return true;
    }
    return false;
}

bool isAlphanumeric(char32_t c) {
    // The number mask takes in letter numbers and other numbers too, so Ⅷ and ½ count as well as
    // decimal digits.
    constexpr uint32_t kMask = U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK;
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & kMask) != 0;
}

}  // namespace sys
