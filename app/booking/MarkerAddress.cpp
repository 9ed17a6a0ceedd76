/*
 * Takes apart the addresses that pages use as messages to the app and builds the script that
 * answers one of them. A private helper cuts out the text behind a marker; the query and contact
 * readers percent-decode that piece, and the query can then be split into pairs. In the other
 * direction, each value passes through the JavaScript escaping before it is put between quotes.
 */
#include "booking/MarkerAddress.h"

#include "net/PercentEncoding.h"
#include "sys/Text.h"

namespace ravo {

namespace {

// The piece between the first `marker` and a second one; none without the marker.
std::optional<std::string> afterMarker(const std::string& address, const std::string& marker) {
    const auto pieces = sys::componentsSeparatedBy(address, marker);
    // Without the marker the split gives one piece, so fewer than two means it is absent.
    if (pieces.size() < 2) return std::nullopt;
    return pieces[1];
}

}  // namespace

std::optional<std::string> markerQuery(const std::string& address) {
    const auto query = afterMarker(address, "zheng&");
    return query ? net::removingPercentEncoding(*query) : std::nullopt;
}

std::map<std::string, std::string> markerPairs(const std::string& query) {
    std::map<std::string, std::string> pairs;
    for (const auto& piece : sys::componentsSeparatedBy(query, "&")) {
        const auto parts = sys::componentsSeparatedBy(piece, "=");
        // A repeated key keeps its last value: "a=1&a=2" ends with a as 2.
        if (parts.size() >= 2) pairs[parts[0]] = parts[1];
    }
    return pairs;
}

std::string contactRequestId(const std::string& address) {
    const auto id = afterMarker(address, "sid=");
    const auto decoded = id ? net::removingPercentEncoding(*id) : std::nullopt;
    // A missing "sid=" and text that fails to decode both end here, so the caller gets a string
    // either way.
    return decoded.value_or("(null)");
}

std::string javaScriptStringContent(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '\\':
                out += "\\\\";
                continue;
            case '\'':
                out += "\\'";
                continue;
            case '"':
                out += "\\\"";
                continue;
            case '\r':
                out += "\\r";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '/':
                // The look back reads the input, not the output: "</b>" becomes "<\/b>", while
                // "a/b" is unchanged.
                out += i > 0 && text[i - 1] == '<' ? "\\/" : "/";
                continue;
            default:
                break;
        }
        // U+2028 and U+2029 end a line inside a script: E2 80 A8 / E2 80 A9.
        if (static_cast<unsigned char>(c) == 0xE2 && i + 2 < text.size() &&
            static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            // Passes the two trailing bytes; the loop's own step passes the first.
            i += 2;
            continue;
        }
        out += c;
    }
    return out;
}

std::string setPhoneListScript(const std::string& sid, const std::string& phone, const std::string& name) {
    return "setPhoneList('" + javaScriptStringContent(sid) + "','" + javaScriptStringContent(phone) + "','" +
           javaScriptStringContent(name) + "');";
}

}  // namespace ravo
