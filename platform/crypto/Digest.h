#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace crypto {

using Md5Digest = std::array<std::uint8_t, 16>;
using Sha1Digest = std::array<std::uint8_t, 20>;

enum class HexCase { Lower, Upper };

// Two hexadecimal digits per byte ("%02x" or "%02X"), in order.
std::string hexString(std::string_view bytes, HexCase letterCase = HexCase::Lower);

// RFC 1321 digest of the bytes as given (embedded zero bytes included).
Md5Digest md5(std::string_view bytes);
// 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view bytes);

// The digest-text rule the app's text category follows: empty text gives none; otherwise the
// text is taken as a zero-terminated string, so the digest covers the bytes before the first
// zero byte (which may be none at all: "\0x" digests the empty input).
std::optional<std::string> stringFromMD5(std::string_view text);

// FIPS 180 SHA-1: the raw 20 bytes, or 40 lower-case hexadecimal digits.
Sha1Digest sha1(std::string_view bytes);
std::string sha1Hex(std::string_view bytes);

}  // namespace crypto
