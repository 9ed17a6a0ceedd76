/*
 * Checks percent escaping and its reverse with tables of input and expected text. Escaping is
 * tried with the default set, with the reserved set and with a set given by the caller; decoding
 * must give valid UTF-8 or nothing.
 */
#include <gtest/gtest.h>

#include "net/PercentEncoding.h"

namespace {

struct EscapeCase {
    const char* text;
    const char* expected;
};

// Works byte by byte: "上" is three bytes in UTF-8 and becomes %E4%B8%8A. A lone 0xFF is escaped
// too, although decoding "%FF" is refused below. Delimiters such as ":", "/", "?" and "#" stay,
// but square brackets do not.
TEST(PercentEncodingTest, EscapesOnlyUrlIllegalCharactersAsUtf8) {
    const EscapeCase cases[] = {
        {"http://img.example.com/a/b.jpg?x=1&y=2#top", "http://img.example.com/a/b.jpg?x=1&y=2#top"},
        {"http://h/上海 1.jpg", "http://h/%E4%B8%8A%E6%B5%B7%201.jpg"},
        {"a\"<>\\^`{|}b", "a%22%3C%3E%5C%5E%60%7B%7C%7Db"},
        // An escaped address is escaped again.
        {"http://h/a%20b", "http://h/a%2520b"},
        {"[::1]", "%5B::1%5D"},
        {"\x01\x7F\xFF", "%01%7F%FF"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(net::addingPercentEscapes(c.text), c.expected) << c.text;
}

TEST(PercentEncodingTest, ReservedSetLeavesOnlyLettersDigitsAndUnreservedMarks) {
    const EscapeCase cases[] = {
        // A base64 signature: "+", "/" and "=" become %2B, %2F and %3D.
        {"aB3+/x==", "aB3%2B%2Fx%3D%3D"},
        {"!*'();:@&=+$,/?%#[]", "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"},
        {"my product 游", "my%20product%20%E6%B8%B8"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"http://n.example.com/notify?a=1", "http%3A%2F%2Fn.example.com%2Fnotify%3Fa%3D1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(net::addingPercentEscapes(c.text, net::kReservedCharacters), c.expected) << c.text;
    }
    // The set adds to the default escapes: "=" becomes %3D because it is listed, the space %20
    // although it is not.
    EXPECT_EQ(net::addingPercentEscapes("a=b c", "="), "a%3Db%20c");
}

TEST(PercentEncodingTest, DecodingGivesUtf8OrNone) {
    // Hex digits may be of either case and "+" stays a plus, not a space. One bad sequence makes
    // the whole result empty of a value, unlike "", which decodes to an empty string.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"orderid%3D12%26paid%3D1", "orderid=12&paid=1"},
        {"%E4%b8%8A%E6%B5%B7", "上海"},
        {"a+b", "a+b"},
        {"plain", "plain"},
        {"", ""},
        {"%", std::nullopt},
        {"abc%4", std::nullopt},
        {"%zz", std::nullopt},
        {"%FF", std::nullopt},        // not UTF-8
        {"%E4%B8", std::nullopt},     // cut short
        {"%C0%AF", std::nullopt},     // overlong "/"
        {"%ED%A0%80", std::nullopt},  // a surrogate
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(net::removingPercentEncoding(text), expected) << text;
}

}  // namespace
