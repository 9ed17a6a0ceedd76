/*
 * Signs a message with an RSA private key given as PEM text or as a file. The file form checks the
 * size, reads the text and hands it to the text form, which parses and checks the key before
 * signing. OpenSSL objects are held by owning pointers, so early returns release them.
 */
#include "crypto/RsaSha1.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace crypto {

namespace {

// Applies to PEM text passed directly as well as to files, and keeps the length within the int
// that the memory BIO takes.
constexpr std::uintmax_t kMaxKeyFile = 64 * 1024;

// One deleter with an overload for each OpenSSL type, so that Owned picks the matching free
// function.
struct Free {
    void operator()(BIO* bio) const { BIO_free(bio); }
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
template <typename T>
using Owned = std::unique_ptr<T, Free>;

// An encrypted key must fail instead of prompting for a pass phrase on the terminal.
int noPassphrase(char*, int, int, void*) {
    // A negative result tells OpenSSL that no pass phrase is available, so the PEM read fails and
    // the key comes back null.
    return -1;
}

Owned<EVP_PKEY> readRsaKey(std::string_view pem) {
    // The BIO reads the caller's bytes in place, so they must outlive it.
    Owned<BIO> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) return nullptr;
    Owned<EVP_PKEY> key(PEM_read_bio_PrivateKey(bio.get(), nullptr, noPassphrase, nullptr));
    // PEM can hold other kinds of private key, which would not suit the RSA padding set in sign().
    if (!key || !EVP_PKEY_is_a(key.get(), "RSA")) return nullptr;
    Owned<EVP_PKEY_CTX> check(EVP_PKEY_CTX_new(key.get(), nullptr));
    if (!check || EVP_PKEY_check(check.get()) != 1) return nullptr;
    return key;
}

std::optional<std::string> sign(EVP_PKEY* key, std::string_view message) {
    Owned<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
    EVP_PKEY_CTX* keyCtx = nullptr;  // owned by ctx
    if (!ctx || EVP_DigestSignInit(ctx.get(), &keyCtx, EVP_sha1(), nullptr, key) != 1) return std::nullopt;
    if (EVP_PKEY_CTX_set_rsa_padding(keyCtx, RSA_PKCS1_PADDING) != 1) return std::nullopt;
    std::size_t length = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(message.data());
    // With no output buffer this call only reports the largest signature size; the second call
    // signs and sets the length really used.
    if (EVP_DigestSign(ctx.get(), nullptr, &length, data, message.size()) != 1) return std::nullopt;
    std::string signature(length, '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, data,
                       message.size()) != 1) {
        return std::nullopt;
    }
    signature.resize(length);
    return signature;
}

}  // namespace

std::optional<std::string> rsaSha1Sign(std::string_view pemKey, std::string_view message) {
    std::optional<std::string> signature;
    if (pemKey.size() <= kMaxKeyFile) {
        if (auto key = readRsaKey(pemKey)) signature = sign(key.get(), message);
    }
    // Runs after success and failure alike, and empties the calling thread's whole queue,
    // including errors left there before this call.
    ERR_clear_error();
    return signature;
}

std::optional<std::string> rsaSha1SignWithKeyFile(const std::filesystem::path& keyFile,
                                                  std::string_view message) {
    std::error_code error;
    const auto size = std::filesystem::file_size(keyFile, error);
    if (error || size > kMaxKeyFile) return std::nullopt;
    std::ifstream in(keyFile, std::ios::binary);
    if (!in) return std::nullopt;
    std::string pem((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return rsaSha1Sign(pem, message);
}

}  // namespace crypto
