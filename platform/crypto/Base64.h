#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace crypto {

// RFC 4648 standard alphabet with "=" padding and no line breaks.
std::string base64Encode(std::string_view bytes);

// Strict RFC 4648 decoding, except that white space (space, tab, CR, LF, FF, VT) anywhere is
// skipped. Gives none for a character outside the alphabet, missing or misplaced padding, or a
// length that is not a whole number of 4-character groups. Unused low bits of the last group
// are ignored, as most decoders do.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace crypto
