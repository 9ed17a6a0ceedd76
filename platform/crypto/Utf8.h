#pragma once

#include <string_view>

namespace crypto {

// Well-formed UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing above U+10FFFF.
// Deciphered bodies must pass it before they are handed on as text.
bool isValidUtf8(std::string_view bytes);

}  // namespace crypto
