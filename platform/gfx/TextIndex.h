#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Internal to gfx: conversions between UTF-8 byte offsets (what Pango counts) and UTF-16
// unit indexes (what the platform's ranges count).
namespace gfx::detail {

// `text` as valid UTF-8: every byte of a malformed sequence becomes U+FFFD.
std::string validUtf8(std::string_view text);

// UTF-16 units of valid UTF-8 text.
long utf16Length(std::string_view text);

// Byte offset of a UTF-16 index, clamped to the text. An index inside a surrogate pair
// rounds down to the start of its code point.
std::size_t byteOffset(std::string_view text, long utf16Index);

// UTF-16 index of a byte offset (clamped to the text; inside a sequence rounds down).
long utf16Index(std::string_view text, std::size_t byteOffset);

}  // namespace gfx::detail
