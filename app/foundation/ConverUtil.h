#pragma once

#include <optional>
#include <string>

namespace ravo {

// Conversions between hexadecimal text and bytes.
class ConverUtil {
public:
    // The bytes a text of hexadecimal digits spells, two digits a byte, high half first
    // ("0aFF" -> 0x0A 0xFF). None for an odd number of characters or any character that is no
    // hexadecimal digit.
    static std::optional<std::string> parseHexToByteArray(const std::string& hex);
};

}  // namespace ravo
