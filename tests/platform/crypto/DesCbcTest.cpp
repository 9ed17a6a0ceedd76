#include <gtest/gtest.h>

#include "crypto/Base64.h"
#include "crypto/DesCbc.h"

namespace {

using std::string_literals::operator""s;

constexpr const char* kKey = "Ravo2015";

// Fixed with: printf '%s' TEXT | openssl enc -des-cbc -provider legacy -provider default
//                 -K 5261766f32303135 -iv 5261766f32303135 | base64 -w0
TEST(DesCbc, MatchesOpensslCommandLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"1234567", "UkFJi92RkXI="},
        {"12345678", "3LqbNFdvNsuvMgX/UIEd8w=="},
        {"上海欢迎你", "vkG+/bmsjKZyth6fVra9RQ=="},
        {R"({"UserID":"42","Page":1})", "1clHTMBqO1z9IWTh98LC0XxmDX98zIdFUNVRfvUbExA="},
    };
    for (const auto& [plain, cipher] : cases) {
        EXPECT_EQ(crypto::desEncryptText(plain, kKey), cipher) << plain;
        EXPECT_EQ(crypto::desDecryptText(cipher, kKey), plain) << cipher;
    }
    // Another key, same tool: only the key's first 8 bytes count.
    EXPECT_EQ(crypto::desEncryptText(R"({"OrderID":"RV2015"})", "Pay#8key"),
              "c7NYbHQ7DvY0znf4Xb3bCD/L0//SQ0W/");
    EXPECT_EQ(crypto::desEncryptText("1234567", "Ravo2015-and-more"), "UkFJi92RkXI=");
}

TEST(DesCbc, EmptyTextStaysEmptyButEmptyBytesGetAPaddingBlock) {
    EXPECT_EQ(crypto::desEncryptText("", kKey), "");
    EXPECT_EQ(crypto::desDecryptText("", kKey), "");
    EXPECT_EQ(crypto::base64Encode(crypto::desCbcEncrypt("", kKey)), "m2mwWwUpHl0=");
    EXPECT_EQ(crypto::desCbcDecrypt("", kKey), std::nullopt);
}

TEST(DesCbc, CipherLengthIsNextWholeBlock) {
    for (std::size_t n = 0; n <= 17; ++n) {
        const std::string plain(n, 'a');
        const std::string cipher = crypto::desCbcEncrypt(plain, kKey);
        EXPECT_EQ(cipher.size(), 8 * (n / 8 + 1)) << n;
        EXPECT_EQ(crypto::desCbcDecrypt(cipher, kKey), plain) << n;
    }
    // A Chinese character is 3 bytes: 3 of them (9 bytes) need two blocks.
    EXPECT_EQ(crypto::desCbcEncrypt("三亚游", kKey).size(), 16u);
}

TEST(DesCbc, SameTextSameCipherAndLineBreaksAreSkipped) {
    const std::string plain = "厦门-鼓浪屿 5日游, ¥3999";
    const std::string cipher = crypto::desEncryptText(plain, kKey);
    EXPECT_EQ(crypto::desEncryptText(plain, kKey), cipher);
    std::string wrapped = cipher;
    wrapped.insert(8, "\r\n");
    wrapped.insert(4, " ");
    EXPECT_EQ(crypto::desDecryptText(wrapped, kKey), plain);
}

TEST(DesCbc, DecipheringGivesNoneOnEveryKindOfDamage) {
    const std::pair<const char*, const char*> cases[] = {
        {"UkFJi92RkXI", "padding of the base64 text missing"},
        {"UkFJi92R*XI=", "character outside the alphabet"},
        {"UkFJi92R", "6 bytes: not a whole block"},
        {"UkFJi92RkXJjZA==", "10 bytes: not a whole block"},
        {"L4n/ZmglGXs=", "last byte 0"},
        {"tdKYo/NRZOE=", "last byte 9"},
        {"aw8sA5KrBU8=", "padding bytes differ (02 03)"},
        {"/0HvczFeq9E=", "plain bytes ff fe are not UTF-8"},
    };
    for (const auto& [text, why] : cases) EXPECT_EQ(crypto::desDecryptText(text, kKey), std::nullopt) << why;
    // The raw form accepts what only the text rule refuses.
    EXPECT_EQ(crypto::desCbcDecrypt(*crypto::base64Decode("/0HvczFeq9E="), kKey), "\xff\xfe"s);
}

TEST(DesCbc, WrongKeyNeverYieldsTheText) {
    const std::string cipher = crypto::desEncryptText("订单 RV20150101", kKey);
    for (const char* key : {"Ravo2016", "ravo2015", "Ravo201", ""}) {
        EXPECT_NE(crypto::desDecryptText(cipher, key), "订单 RV20150101") << key;
    }
}

TEST(DesCbc, ShortKeyIsFilledWithZeroBytes) {
    EXPECT_EQ(crypto::desCbcEncrypt("x", "Ravo"), crypto::desCbcEncrypt("x", "Ravo\0\0\0\0"s));
    EXPECT_EQ(crypto::desDecryptText(crypto::desEncryptText("x", ""), ""), "x");
}

}  // namespace
