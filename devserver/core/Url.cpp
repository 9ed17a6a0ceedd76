/*
 * Decodes, encodes and splits the query part of request addresses. Splitting comes before decoding
 * throughout, so an escaped "&" or "=" stays inside its name or value. percentDecode is strict and
 * reports a broken escape; its callers here fall back to the text as sent.
 */
#include "devserver/core/Url.h"

namespace devserver {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string decodeOrKeep(std::string_view text, bool form) {
    auto decoded = percentDecode(text, form);
    return decoded ? *decoded : std::string(text);
}

}  // namespace

// Works byte by byte, so a multi-byte character comes out whole once its escapes are joined; the
// result is not checked to be valid UTF-8.
std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Both hex digits must still be there: "%4" is refused, while "%41" gives 4 * 16 + 1 =
            // 65, "A".
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Taken as unsigned, since a negative char would index outside kHex after the shift. A blank,
    // 0x20, becomes "%20".
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

QueryPairs parseQuery(std::string_view query, bool form) {
    QueryPairs pairs;
    std::size_t start = 0;
    // The last piece sets start to size + 1, which ends the loop. Empty pieces are dropped, so
    // "a=1&&b" gives two pairs.
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view piece = query.substr(start, end - start);
        if (!piece.empty()) {
            const std::size_t equals = piece.find('=');
            if (equals == std::string_view::npos) {
                pairs.emplace_back(decodeOrKeep(piece, form), std::string());
            } else {
                pairs.emplace_back(decodeOrKeep(piece.substr(0, equals), form),
                                   decodeOrKeep(piece.substr(equals + 1), form));
            }
        }
        start = end + 1;
    }
    return pairs;
}

std::optional<std::string> queryValue(const QueryPairs& pairs, std::string_view name) {
    std::optional<std::string> value;
    for (const auto& [key, text] : pairs) {
        if (key == name) value = text;
    }
    return value;
}

// "/p?id=5&t=abc" becomes "/p?id=5&t=******"; the other pieces, empty ones included, are copied as
// sent.
std::string maskedTarget(std::string_view target) {
    const std::size_t question = target.find('?');
    if (question == std::string_view::npos) return std::string(target);
    std::string out(target.substr(0, question + 1));
    std::string_view rest = target.substr(question + 1);
    for (bool first = true;; first = false) {
        const std::size_t amp = rest.find('&');
        const std::string_view piece = rest.substr(0, amp);
        const std::string_view name = piece.substr(0, piece.find('='));
        // Compared in decoded form, so a name written as "%74" is masked like "t", yet it is shown
        // as it was sent.
        const std::string decoded = percentDecode(name).value_or(std::string(name));
        if (!first) out += '&';
        if (decoded == "t" || decoded == "secret" || decoded == "access_token")
            out += std::string(name) + "=******";
        else
            out += piece;
        if (amp == std::string_view::npos) break;
        rest = rest.substr(amp + 1);
    }
    return out;
}

}  // namespace devserver
