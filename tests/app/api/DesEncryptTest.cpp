#include <gtest/gtest.h>

#include "api/DesEncrypt.h"

namespace ravo {
namespace {

constexpr const char* kKey = "RvBiz#15";

std::optional<std::string> encrypt(std::string_view text) {
    return DesEncrypt::TripleDES(text, DesOperation::Encrypt, kKey);
}

std::optional<std::string> decrypt(std::string_view text, std::string_view key = kKey) {
    return DesEncrypt::TripleDES(text, DesOperation::Decrypt, key);
}

// Reference values from an independent DES-CBC implementation (key = IV = the key text).
TEST(DesEncryptTest, MatchesReferenceVectors) {
    struct Vector {
        const char* plain;
        const char* cipher;
    };
    for (const Vector& v : {Vector{"abcdefg", "wuUVoY3CmR8="}, Vector{"abcdefgh", "f+/JT0MappGZkr8DKxsVHw=="},
                            Vector{"中", "4k448y9IAQU="}, Vector{"{\"a\":1}", "gcxqa2KwZSs="}}) {
        EXPECT_EQ(encrypt(v.plain), v.cipher) << v.plain;
        EXPECT_EQ(decrypt(v.cipher), v.plain) << v.cipher;
    }
}

TEST(DesEncryptTest, LengthsFollowWholeBlocksWithPadding) {
    // 7 ASCII bytes: one block, 12 characters ending in one "="; 8 bytes: two blocks, "==".
    EXPECT_EQ(encrypt("1234567")->size(), 12u);
    EXPECT_TRUE(encrypt("1234567")->ends_with("=") && !encrypt("1234567")->ends_with("=="));
    EXPECT_EQ(encrypt("12345678")->size(), 24u);
    EXPECT_TRUE(encrypt("12345678")->ends_with("=="));
    // A Chinese character counts 3 bytes: "中文AB" is 8 bytes, so it takes two blocks.
    EXPECT_EQ(encrypt("中文AB")->size(), 24u);
}

TEST(DesEncryptTest, EmptyTextStaysEmptyBothWays) {
    EXPECT_EQ(encrypt(""), "");
    EXPECT_EQ(decrypt(""), "");
}

TEST(DesEncryptTest, IsDeterministicAndRoundTrips) {
    const std::string text = "{\"UserName\":\"张悦\",\"Count\":15}";
    EXPECT_EQ(encrypt(text), encrypt(text));
    EXPECT_EQ(decrypt(*encrypt(text)), text);
}

TEST(DesEncryptTest, UnreadableCipherTextGivesNothing) {
    const std::string good = *encrypt("abcdefgh");  // "f+/JT0MappGZkr8DKxsVHw=="
    EXPECT_EQ(decrypt(good.substr(0, good.size() - 2)), std::nullopt) << "missing padding";
    EXPECT_EQ(decrypt("f+/JT0Ma!pGZkr8DKxsVHw=="), std::nullopt) << "character outside the alphabet";
    EXPECT_EQ(decrypt("AAAA"), std::nullopt) << "not whole blocks";
    EXPECT_EQ(decrypt(good, "RvPay#15"), std::nullopt) << "wrong key breaks the padding";
    EXPECT_EQ(decrypt("f+/JT0Ma\nppGZkr8D\r\nKxsVHw=="), "abcdefgh") << "line breaks are skipped";
    // Valid padding around bytes that are not UTF-8.
    EXPECT_EQ(decrypt(*DesEncrypt::TripleDES("\xff\xfe", DesOperation::Encrypt, kKey)), std::nullopt);
}

}  // namespace
}  // namespace ravo
