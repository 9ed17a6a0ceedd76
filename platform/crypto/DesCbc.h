#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace crypto {

// The body cipher shared with the agency's servers: single DES (an 8-byte key, 8-byte blocks)
// in CBC mode with PKCS#7 padding; key and initial vector are both the first 8 bytes of the key
// text's UTF-8 form. A key text shorter than 8 bytes is filled up with zero bytes.
//
// Built on OpenSSL's low-level DES functions rather than EVP: in OpenSSL 3 EVP's DES lives in the
// legacy provider, a separately installed module whose loading would be process-wide state; the
// low-level functions are deprecated but always present and keep no state between calls.
// Every function is safe to call from any thread.

// n plain bytes give 8 * (n / 8 + 1) cipher bytes: a whole padding block is added when n is a
// multiple of 8, also for n = 0.
std::string desCbcEncrypt(std::string_view plain, std::string_view keyText);

// None when the length is not a positive multiple of 8 or the padding is not valid PKCS#7
// (typically a wrong key or damaged bytes).
std::optional<std::string> desCbcDecrypt(std::string_view cipher, std::string_view keyText);

// Text form: UTF-8 text in, base64 (padded, no line breaks) out. The empty text stays empty,
// without a padding block.
std::string desEncryptText(std::string_view text, std::string_view keyText);

// Inverse of desEncryptText. The empty text stays empty. None for bad base64 (white space is
// skipped), a bad cipher length or padding, or plain bytes that are not valid UTF-8.
std::optional<std::string> desDecryptText(std::string_view base64, std::string_view keyText);

}  // namespace crypto
