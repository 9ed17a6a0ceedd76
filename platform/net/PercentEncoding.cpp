/*
 * Escapes text for use in a URL and turns escapes back into text. Escaping works byte by byte and
 * accepts any input, whereas decoding fails as a whole on a broken escape or when the resulting
 * bytes are not valid UTF-8.
 */
#include "net/PercentEncoding.h"

namespace net {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        auto c = static_cast<unsigned char>(bytes[i]);
        std::size_t length;
        char32_t value;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            value = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            value = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            value = c & 0x07;
        } else {
            return false;
        }
        // Checked before the continuation bytes are read, so a cut-off sequence is refused without
        // reading past the end.
        if (i + length > bytes.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(bytes[i + k]);
            if (!isContinuationByte(next)) return false;
            value = (value << 6) | (next & 0x3F);
        }
        // Smallest value that needs each length, indexed by length. The bytes C0 AF decode to
        // 0x2F, which is below 0x80 and so overlong.
        constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

}  // namespace

// "%" is not in the set, so escaping text that already has escapes encodes them again: "%20"
// becomes "%2520".
bool isLegalURLCharacter(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("-._~!$&'()*+,;=:@/?#").find(static_cast<char>(c)) != std::string_view::npos;
}

std::string addingPercentEscapes(std::string_view text) {
    return addingPercentEscapes(text, {});
}

// `reserved` names legal characters to escape as well, such as a separator inside a query value:
// "a&b" with "&" reserved gives "a%26b". Bytes outside ASCII are escaped one at a time, so a
// two-byte character becomes two escapes.
std::string addingPercentEscapes(std::string_view text, std::string_view reserved) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (isLegalURLCharacter(c) && reserved.find(ch) == std::string_view::npos) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHexDigits[c >> 4]);
            out.push_back(kHexDigits[c & 0x0F]);
        }
    }
    return out;
}

std::optional<std::string> removingPercentEncoding(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // Both digits must exist: "%41" passes with i + 2 = 2 and size 3, while "%4" is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        int high = hexValue(text[i + 1]);
        int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out.push_back(static_cast<char>(high * 16 + low));
        // Skips the two digits; the loop's own step passes the "%".
        i += 2;
    }
    // Checked once at the end, since one character may be spread over several escapes.
    if (!isValidUtf8(out)) return std::nullopt;
    return out;
}

}  // namespace net
