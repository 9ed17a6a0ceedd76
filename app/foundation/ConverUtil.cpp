/*
 * Decodes hexadecimal text into bytes held in a std::string, rejecting the whole text at the first
 * bad pair.
 */
#include "foundation/ConverUtil.h"

namespace ravo {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Negative because 0 is a valid digit value.
    return -1;
}

}  // namespace

std::optional<std::string> ConverUtil::parseHexToByteArray(const std::string& hex) {
    // Empty text passes and gives an empty result, not none.
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexDigit(hex[i]);
        const int low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // "2f" becomes 2 * 16 + 15 = 47.
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

}  // namespace ravo
