#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <fstream>
#include <memory>

#include "crypto/Base64.h"
#include "crypto/RsaSha1.h"
#include "support/PlatformTest.h"

namespace {

struct Free {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(BIO* bio) const { BIO_free(bio); }
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using Key = std::unique_ptr<EVP_PKEY, Free>;

Key makeRsaKey(unsigned bits) {
    return Key(EVP_RSA_gen(bits));
}

// PKCS#8 PEM, optionally encrypted with a pass phrase.
std::string toPem(EVP_PKEY* key, const char* passphrase = nullptr) {
    std::unique_ptr<BIO, Free> bio(BIO_new(BIO_s_mem()));
    const EVP_CIPHER* cipher = passphrase ? EVP_aes_128_cbc() : nullptr;
    PEM_write_bio_PKCS8PrivateKey(bio.get(), key, cipher, nullptr, 0, nullptr, const_cast<char*>(passphrase));
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

// The layout the payment channel writes: the key body re-cut into lines of 79 characters.
std::string recutPem(const std::string& pem) {
    const std::string begin = "-----BEGIN PRIVATE KEY-----\n";
    const std::string end = "-----END PRIVATE KEY-----";
    std::string body = pem.substr(begin.size(), pem.find(end) - begin.size());
    std::erase(body, '\n');
    std::string out = begin;
    for (std::size_t i = 0; i < body.size(); i += 79) out += body.substr(i, 79) + "\n";
    return out + end + "\n";
}

bool verifies(EVP_PKEY* key, const std::string& message, const std::string& signature) {
    std::unique_ptr<EVP_MD_CTX, Free> ctx(EVP_MD_CTX_new());
    EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key);
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                            signature.size(), reinterpret_cast<const unsigned char*>(message.data()),
                            message.size()) == 1;
}

const std::string kOrder =
    R"(partner="2088"&seller_id=""&out_trade_no="RV2015_1"&subject="三亚 5日"&total_fee="0.01")";

using RsaSha1Test = ravo::test::PlatformTest;

TEST_F(RsaSha1Test, SignaturesVerifyForEveryKeySizeWithoutOverrun) {
    for (unsigned bits : {1024u, 2048u, 3072u, 4096u}) {
        const Key key = makeRsaKey(bits);
        ASSERT_TRUE(key) << bits;
        const auto signature = crypto::rsaSha1Sign(recutPem(toPem(key.get())), kOrder);
        ASSERT_TRUE(signature) << bits;
        EXPECT_EQ(signature->size(), bits / 8);
        EXPECT_TRUE(verifies(key.get(), kOrder, *signature)) << bits;
        EXPECT_FALSE(verifies(key.get(), kOrder + " ", *signature)) << bits;
        // PKCS#1 v1.5 is deterministic.
        EXPECT_EQ(crypto::rsaSha1Sign(toPem(key.get()), kOrder), signature);
    }
}

TEST_F(RsaSha1Test, SignsFromAKeyFile) {
    const Key key = makeRsaKey(1024);
    const auto path = tempDir() / "AlixPay-RSAPrivateKey";
    std::ofstream(path) << recutPem(toPem(key.get()));
    const auto signature = crypto::rsaSha1SignWithKeyFile(path, kOrder);
    ASSERT_TRUE(signature);
    EXPECT_TRUE(verifies(key.get(), kOrder, *signature));
    EXPECT_EQ(crypto::rsaSha1SignWithKeyFile(tempDir() / "missing", kOrder), std::nullopt);
    EXPECT_EQ(crypto::rsaSha1SignWithKeyFile(tempDir(), kOrder), std::nullopt);
}

TEST_F(RsaSha1Test, AnyUnusableKeyGivesNoSignature) {
    const Key rsa = makeRsaKey(1024);
    const std::string good = toPem(rsa.get());
    // A changed character in the middle of the body alters a key number: only the check finds it.
    std::string damaged = good;
    std::size_t middle = good.size() / 2;
    if (damaged[middle] == '\n') ++middle;
    damaged[middle] = damaged[middle] == 'A' ? 'B' : 'A';
    const Key ec(EVP_EC_gen("P-256"));
    const std::pair<std::string, const char*> cases[] = {
        {"", "empty"},
        {"-----BEGIN PRIVATE KEY-----\nnot base64\n-----END PRIVATE KEY-----\n", "garbage body"},
        {good.substr(0, good.size() / 2), "cut short"},
        {damaged, "damaged body"},
        {toPem(ec.get()), "not an RSA key"},
        // Must fail at once rather than ask for a pass phrase on the terminal.
        {toPem(rsa.get(), "secret"), "encrypted"},
    };
    for (const auto& [pem, why] : cases) EXPECT_EQ(crypto::rsaSha1Sign(pem, kOrder), std::nullopt) << why;
}

}  // namespace
