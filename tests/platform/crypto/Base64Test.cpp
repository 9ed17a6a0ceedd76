#include <gtest/gtest.h>

#include "crypto/Base64.h"

namespace {

using std::string_literals::operator""s;

TEST(Base64, RfcVectorsBothWays) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe\x00"s, "//4A"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(crypto::base64Encode(bytes), text);
        EXPECT_EQ(crypto::base64Decode(text), bytes) << text;
    }
}

TEST(Base64, EncodingHasNoLineBreaks) {
    const std::string text = crypto::base64Encode(std::string(300, 'x'));
    EXPECT_EQ(text.size(), 400u);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
}

TEST(Base64, DecodingSkipsWhiteSpace) {
    EXPECT_EQ(crypto::base64Decode("Zm9v\r\nYmFy"), "foobar");
    EXPECT_EQ(crypto::base64Decode(" Zm 9v\tYg =\n= "), "foob");
}

TEST(Base64, DecodingRejectsMalformedText) {
    const char* cases[] = {
        "Zm9vYg",    // padding missing
        "Zm9vYg=",   // padding short
        "Zm9vY",     // a lone sextet
        "Zg===",     // too much padding
        "Z===",      // padding after one character
        "=Zm9",      // padding first
        "Zg==Zm9v",  // data after padding
        "Zm9v=",     // padding after a whole group
        "Zm9v!A==",  // foreign character
        "Zm9v-_==",  // URL-safe alphabet
        "Zm9v\x80",  // non-ASCII byte
    };
    for (const char* text : cases) EXPECT_EQ(crypto::base64Decode(text), std::nullopt) << text;
}

}  // namespace
