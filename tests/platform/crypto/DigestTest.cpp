#include <gtest/gtest.h>

#include "crypto/Digest.h"

namespace {

using std::string_literals::operator""s;

struct DigestCase {
    std::string input;
    const char* md5;
    const char* sha1;
};

TEST(Digest, KnownVectors) {
    const DigestCase cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"上海", "e94e8bd35fc8144f38fd1ebc1f81ab36", "99f1e46974c65e07664e0df1fd6267b3236789b2"},
        {"00:1a:2b:3c:4d:5e", "e73549ab0753c7789cd20fe12c92ae83", "6522e8864c7047f798ec3c72aff7aea891e2db1d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(crypto::md5Hex(c.input), c.md5) << c.input;
        EXPECT_EQ(crypto::sha1Hex(c.input), c.sha1) << c.input;
    }
}

TEST(Digest, RawSha1MatchesHexAndUpperCaseHex) {
    const auto raw = crypto::sha1("abc");
    EXPECT_EQ(raw[0], 0xa9);
    EXPECT_EQ(raw[19], 0x9d);
    const std::string bytes(reinterpret_cast<const char*>(raw.data()), raw.size());
    EXPECT_EQ(crypto::hexString(bytes, crypto::HexCase::Upper), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(crypto::hexString("\x00\x0f\x7f"s), "000f7f");
}

TEST(Digest, StringFromMD5StopsAtZeroByteAndRefusesEmptyText) {
    EXPECT_EQ(crypto::stringFromMD5(""), std::nullopt);
    EXPECT_EQ(crypto::stringFromMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(crypto::stringFromMD5("abc\0def"s), "900150983cd24fb0d6963f7d28e17f72");
    // Not empty, but nothing before the zero byte: the digest of no bytes.
    EXPECT_EQ(crypto::stringFromMD5("\0x"s), "d41d8cd98f00b204e9800998ecf8427e");
    // The plain digest covers every byte.
    EXPECT_NE(crypto::md5Hex("abc\0def"s), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
