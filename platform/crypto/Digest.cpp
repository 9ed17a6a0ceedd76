/*
 * Computes MD5 and SHA-1 through OpenSSL and writes digests as hexadecimal text. One template
 * serves both algorithms, and the text forms view its raw result as characters for the hex writer.
 */
#include "crypto/Digest.h"

#include <openssl/evp.h>

namespace crypto {

namespace {

// N must equal the digest size of the given type, since OpenSSL writes that many bytes into the
// array.
template <std::size_t N>
std::array<std::uint8_t, N> digest(const EVP_MD* type, std::string_view bytes) {
    std::array<std::uint8_t, N> out{};
    unsigned int length = 0;
    // Cannot fail for the built-in digests of the default provider with in-memory input.
    EVP_Digest(bytes.data(), bytes.size(), out.data(), &length, type, nullptr);
    return out;
}

// The view borrows the array, so a temporary digest must be used up within the same expression.
std::string_view asChars(const auto& digest) {
    return {reinterpret_cast<const char*>(digest.data()), digest.size()};
}

}  // namespace

std::string hexString(std::string_view bytes, HexCase letterCase) {
    const char* digits = letterCase == HexCase::Lower ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        out.push_back(digits[byte >> 4]);
        out.push_back(digits[byte & 0x0f]);
    }
    return out;
}

Md5Digest md5(std::string_view bytes) {
    return digest<16>(EVP_md5(), bytes);
}

std::string md5Hex(std::string_view bytes) {
    return hexString(asChars(md5(bytes)));
}

std::optional<std::string> stringFromMD5(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Without a zero byte find gives npos, and substr then keeps the whole text.
    return md5Hex(text.substr(0, text.find('\0')));
}

Sha1Digest sha1(std::string_view bytes) {
    return digest<20>(EVP_sha1(), bytes);
}

std::string sha1Hex(std::string_view bytes) {
    return hexString(asChars(sha1(bytes)));
}

}  // namespace crypto
