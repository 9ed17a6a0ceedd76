// Deciphering a 1 MB reply body (base64 text -> DES-CBC -> UTF-8 text) against OpenSSL's own EVP
// DES-CBC on the same bytes, with and without OpenSSL's base64 decoder in front.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>
#include <string>

#include "crypto/Base64.h"
#include "crypto/DesCbc.h"

namespace {

// Eight characters, because DES takes an 8-byte key. The EVP baseline passes the same bytes as the
// initialisation vector, which is also 8 bytes long in CBC mode.
constexpr const char* kKey = "Ravo2015";

// Built once on first use and then shared, so the benchmarks all work on the same text. Rows are
// added until the size reaches 1,048,576 bytes, which overshoots by less than one row.
const std::string& plainBody() {
    static const std::string body = [] {
        const std::string row =
            R"({"ID":"1024","ProductName":"厦门鼓浪屿双飞5日游","Price":"3999","Tag":["纯玩","亲子"]},)";
        std::string text = R"({"ProductList":[)";
        while (text.size() < (1u << 20)) text += row;
        // Each row ends in a comma; the last one is overwritten with the closing bracket, which
        // keeps the text valid JSON.
        text.back() = ']';
        return text + "}";
    }();
    return body;
}

const std::string& cipherText() {
    static const std::string text = crypto::desEncryptText(plainBody(), kKey);
    return text;
}

const std::string& cipherBytes() {
    static const std::string bytes = *crypto::base64Decode(cipherText());
    return bytes;
}

// EVP's DES lives in the legacy provider; load it once for the baseline.
void loadLegacyProvider() {
    // The static initialiser runs once however many benchmarks call this. The default provider is
    // loaded by name too, because OpenSSL no longer loads it by itself once another provider has
    // been loaded explicitly.
    static const bool loaded =
        OSSL_PROVIDER_load(nullptr, "legacy") && OSSL_PROVIDER_load(nullptr, "default");
    if (!loaded) std::abort();
}

// Returns the plain length without padding; out needs room for size + 8 bytes, which the callers
// allocate. For 16 cipher bytes holding 11 plain ones, the update writes 8 and keeps the last
// block back, the final call checks the padding and writes 3, and the result is 11.
std::size_t evpDesDecrypt(const unsigned char* in, int size, unsigned char* out) {
    struct Free {
        void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
    };
    std::unique_ptr<EVP_CIPHER_CTX, Free> ctx(EVP_CIPHER_CTX_new());
    const auto* key = reinterpret_cast<const unsigned char*>(kKey);
    int written = 0;
    int last = 0;
    if (EVP_DecryptInit_ex(ctx.get(), EVP_des_cbc(), nullptr, key, key) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out, &written, in, size) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), out + written, &last) != 1) {
        std::abort();
    }
    return static_cast<std::size_t>(written + last);
}

void BM_OurBase64DesUtf8(benchmark::State& state) {
    for (auto _ : state) {
        auto plain = crypto::desDecryptText(cipherText(), kKey);
        benchmark::DoNotOptimize(plain);
    }
    // All three benchmarks count the plain text's bytes, not their own input, so their rates can
    // be compared although base64 input is longer than raw cipher bytes.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(plainBody().size()));
}
BENCHMARK(BM_OurBase64DesUtf8)->Unit(benchmark::kMicrosecond);

void BM_EvpDesOnly(benchmark::State& state) {
    loadLegacyProvider();
    const std::string& bytes = cipherBytes();
    std::string out(bytes.size() + 8, '\0');
    for (auto _ : state) {
        auto size =
            evpDesDecrypt(reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<int>(bytes.size()), reinterpret_cast<unsigned char*>(out.data()));
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(plainBody().size()));
}
BENCHMARK(BM_EvpDesOnly)->Unit(benchmark::kMicrosecond);

void BM_EvpBase64AndDes(benchmark::State& state) {
    loadLegacyProvider();
    const std::string& text = cipherText();
    // Four base64 characters decode to three bytes, padding included.
    std::string bytes(text.size() / 4 * 3, '\0');
    std::string out(bytes.size() + 8, '\0');
    for (auto _ : state) {
        auto* raw = reinterpret_cast<unsigned char*>(bytes.data());
        const int decoded = EVP_DecodeBlock(raw, reinterpret_cast<const unsigned char*>(text.data()),
                                            static_cast<int>(text.size()));
        // EVP_DecodeBlock keeps the bytes standing for "=" padding; the cipher length drops them.
        const int size = decoded - decoded % 8;
        auto plainSize = evpDesDecrypt(raw, size, reinterpret_cast<unsigned char*>(out.data()));
        benchmark::DoNotOptimize(plainSize);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(plainBody().size()));
}
BENCHMARK(BM_EvpBase64AndDes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
