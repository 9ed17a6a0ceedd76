#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ravo {

enum class DesOperation : std::uint32_t { Encrypt = 0, Decrypt = 1 };

// The one body cipher of the app, shared with the agency's servers: single DES in CBC mode with
// PKCS#7 padding, key and initial vector both the first 8 bytes of the key text, cipher text as
// base64. Deterministic: the same text and key always give the same cipher text.
class DesEncrypt {
public:
    // Encrypt: UTF-8 text in, base64 out; never fails. Decrypt: base64 in, UTF-8 text out; none
    // for bad base64 (white space is skipped), a length that is not whole blocks, bad padding
    // (typically a wrong key) or plain bytes that are not UTF-8. The empty text gives the empty
    // text both ways.
    static std::optional<std::string> TripleDES(std::string_view text, DesOperation operation,
                                                std::string_view key);
};

}  // namespace ravo
