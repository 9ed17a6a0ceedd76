#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Reading numbers out of texts the way the original platform's text class does. Leading white
// space (line breaks included) is skipped everywhere; nothing here fails loudly.
namespace sys {

// An unsigned 64-bit -1: "not given" where the system passes an unsigned count.
inline constexpr std::uint64_t kUnsignedNotGiven = UINT64_MAX;

// The leading decimal integer: white space, an optional sign, digits; reading stops at the
// first other character ("12.7" -> 12, "03" -> 3, "12abc" -> 12). No digits give 0; values
// beyond the type saturate at its limits.
std::int64_t integerValue(const std::string& text);
std::int32_t intValue(const std::string& text);

// The leading decimal number (sign, digits, ".", fraction, exponent); 0 when there is none.
double doubleValue(const std::string& text);
// The same in single precision (the value is kept as a float, not widened).
float floatValue(const std::string& text);

// Whether the whole text, white space around it aside, is one integer / one decimal number.
bool isPureInt(const std::string& text);
bool isPureFloat(const std::string& text);

// An unsigned hexadecimal number: white space, an optional sign (a minus negates modulo 2^64),
// an optional "0x"/"0X", then the longest run of hex digits. None when there is no digit;
// values above 2^64 - 1 give 2^64 - 1.
std::optional<std::uint64_t> scanHexUnsigned(const std::string& text);

}  // namespace sys
