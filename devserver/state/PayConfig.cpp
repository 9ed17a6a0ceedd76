/*
 * Holds the keys and identifiers of the simulated payment channels. The first call of configs
 * makes an RSA key pair, hands out the private half as base64 and keeps the public half as PEM,
 * against which verifiesAlipaySignature later checks what the client signed. Until that call there
 * is no key and every signature is refused. Access tokens and prepay ids are random strings
 * remembered in memory, so only those issued by this object are recognised.
 */
#include "devserver/state/PayConfig.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

#include "crypto/Base64.h"
#include "crypto/Digest.h"
#include "crypto/Random.h"

namespace devserver {

namespace {

// One deleter with an overload for each OpenSSL type, so that unique_ptr frees them on every
// return path.
struct Free {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(BIO* bio) const { BIO_free(bio); }
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

constexpr unsigned kKeyBits = 1024;

}  // namespace

bool PayConfig::makeKey() {
    std::unique_ptr<EVP_PKEY, Free> key(EVP_RSA_gen(kKeyBits));
    if (!key) return false;
    unsigned char* der = nullptr;
    PKCS8_PRIV_KEY_INFO* info = EVP_PKEY2PKCS8(key.get());
    // Given a null pointer, OpenSSL allocates the output buffer itself, so it must be released
    // with OPENSSL_free after the copy.
    const int size = info ? i2d_PKCS8_PRIV_KEY_INFO(info, &der) : -1;
    PKCS8_PRIV_KEY_INFO_free(info);
    if (size <= 0) return false;
    privateBase64_ =
        crypto::base64Encode(std::string(reinterpret_cast<char*>(der), static_cast<std::size_t>(size)));
    OPENSSL_free(der);
    std::unique_ptr<BIO, Free> bio(BIO_new(BIO_s_mem()));
    if (PEM_write_bio_PUBKEY(bio.get(), key.get()) == 1) {
        char* data = nullptr;
        // The data pointer refers to memory owned by the BIO, so the text is copied before `bio`
        // goes out of scope.
        const long length = BIO_get_mem_data(bio.get(), &data);
        publicPem_.assign(data, static_cast<std::size_t>(length));
    }
    return true;
}

std::string PayConfig::issueAccessToken() {
    std::string token = crypto::hexString(crypto::Random::shared().bytes(24));
    accessTokens_.insert(token);
    return token;
}

bool PayConfig::knownAccessToken(const std::string& token) const {
    return accessTokens_.count(token) > 0;
}

// The trade is stored under the new id, so a later request that carries only the id can recover
// the order and amount.
std::string PayConfig::issuePrepayId(const ChannelTrade& trade) {
    std::string id = "wx" + crypto::hexString(crypto::Random::shared().bytes(14));
    prepayIds_[id] = trade;
    return id;
}

std::optional<ChannelTrade> PayConfig::tradeOfPrepayId(const std::string& prepayId) const {
    const auto found = prepayIds_.find(prepayId);
    if (found == prepayIds_.end()) return std::nullopt;
    return found->second;
}

bool PayConfig::verifiesAlipaySignature(const std::string& text, const std::string& signature) const {
    if (publicPem_.empty()) return false;
    std::unique_ptr<BIO, Free> bio(BIO_new_mem_buf(publicPem_.data(), static_cast<int>(publicPem_.size())));
    std::unique_ptr<EVP_PKEY, Free> key(bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!key) return false;
    std::unique_ptr<EVP_MD_CTX, Free> context(EVP_MD_CTX_new());
    // Only a result of 1 means a match; OpenSSL reports a mismatch or an error with other values,
    // so a plain truth test would not do.
    const bool verified =
        context && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) == 1 &&
        EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                         reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1;
    // A failed check leaves entries in the thread's OpenSSL error queue, where a later call on the
    // same thread could mistake them for its own.
    ERR_clear_error();
    return verified;
}

nlohmann::json PayConfig::configs(const std::string& payBase) {
    // The key is made once and then reused, so signatures made with an earlier reply still verify.
    // If making it failed, the next call tries again.
    if (privateBase64_.empty()) makeKey();
    return {
        {"WeiXin",
         {{"PartnerId", kWeChatPartnerId},
          {"PartnerKey", kWeChatPartnerKey},
          {"AppId", kWeChatAppId},
          {"AppSecret", kWeChatAppSecret},
          {"PaySignKey", kWeChatPaySignKey},
          {"NotifyUrl", payBase + "/notify/wxpay"}}},
        {"Alipay",
         {{"Partner", "2088101568358171"},
          {"Seller", "alipay@ravo.example"},
          {"PrivateKey", privateBase64_},
          {"Alipaypublick", publicPem_},
          {"NotifyUrl", payBase + "/notify/alipay"}}},
    };
}

}  // namespace devserver
