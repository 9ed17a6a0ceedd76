// The low-level DES functions are deprecated in OpenSSL 3 (see DesCbc.h for why they are used).
#define OPENSSL_SUPPRESS_DEPRECATED

#include "crypto/DesCbc.h"

#include <openssl/des.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "crypto/Base64.h"
#include "crypto/Utf8.h"

namespace crypto {

namespace {

constexpr std::size_t kBlock = 8;

// The key bytes start as zero, so a short key text needs no explicit filling; bytes after the
// eighth are ignored.
struct DesKey {
    DES_cblock key{};
    DES_key_schedule schedule{};

    explicit DesKey(std::string_view keyText) {
        std::memcpy(key, keyText.data(), std::min(keyText.size(), kBlock));
        // Key texts are arbitrary ASCII, so parity bits are not checked.
        DES_set_key_unchecked(&key, &schedule);
    }

    // Works in place when both strings are the same. The input must be a whole number of blocks
    // and the output at least as long. The vector is a local copy because OpenSSL updates it while
    // chaining, and the key must stay unchanged for the next run.
    void run(const std::string& in, std::string& out, int direction) {
        DES_cblock iv;
        std::memcpy(iv, key, kBlock);
        DES_ncbc_encrypt(reinterpret_cast<const unsigned char*>(in.data()),
                         reinterpret_cast<unsigned char*>(out.data()), static_cast<long>(in.size()),
                         &schedule, &iv, direction);
    }
};

// Takes the buffer by value so that callers holding a temporary avoid a copy.
std::optional<std::string> decryptBuffer(std::string buffer, std::string_view keyText) {
    // Also guarantees at least one block, so back() is valid and taking off up to 8 padding bytes
    // cannot go below zero.
    if (buffer.empty() || buffer.size() % kBlock != 0) return std::nullopt;
    DesKey key(keyText);
    key.run(buffer, buffer, DES_DECRYPT);
    const auto padding = static_cast<unsigned char>(buffer.back());
    if (padding == 0 || padding > kBlock) return std::nullopt;
    const std::size_t plainSize = buffer.size() - padding;
    // Each padding byte must repeat the count: an ending of 03 03 03 is removed, while 02 03 03
    // with a last byte of 03 gives none.
    for (std::size_t i = plainSize; i < buffer.size(); ++i) {
        if (static_cast<unsigned char>(buffer[i]) != padding) return std::nullopt;
    }
    buffer.resize(plainSize);
    return buffer;
}

}  // namespace

std::string desCbcEncrypt(std::string_view plain, std::string_view keyText) {
    // The result is 1 to 8: five plain bytes get three bytes of value 3, eight get eight of value
    // 8.
    const std::size_t padding = kBlock - plain.size() % kBlock;
    std::string buffer(plain);
    buffer.append(padding, static_cast<char>(padding));
    DesKey key(keyText);
    key.run(buffer, buffer, DES_ENCRYPT);
    return buffer;
}

std::optional<std::string> desCbcDecrypt(std::string_view cipher, std::string_view keyText) {
    return decryptBuffer(std::string(cipher), keyText);
}

std::string desEncryptText(std::string_view text, std::string_view keyText) {
    if (text.empty()) return {};
    return base64Encode(desCbcEncrypt(text, keyText));
}

std::optional<std::string> desDecryptText(std::string_view base64, std::string_view keyText) {
    // Only a text of no characters takes this way out; one of white space alone decodes to zero
    // cipher bytes, which decryptBuffer refuses.
    if (base64.empty()) return std::string();
    auto cipher = base64Decode(base64);
    if (!cipher) return std::nullopt;
    auto plain = decryptBuffer(std::move(*cipher), keyText);
    if (!plain || !isValidUtf8(*plain)) return std::nullopt;
    return plain;
}

}  // namespace crypto
