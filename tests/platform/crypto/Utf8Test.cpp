#include <gtest/gtest.h>

#include "crypto/Utf8.h"

namespace {

using std::string_literals::operator""s;

TEST(Utf8, AcceptsWellFormedAndRejectsEveryIllFormedKind) {
    const std::string good[] = {"", "abc", "上海 ¥", "\x00"s, "\xf0\x9f\x98\x80", "\xf4\x8f\xbf\xbf"};
    for (const auto& text : good) EXPECT_TRUE(crypto::isValidUtf8(text)) << text;
    const std::pair<std::string, const char*> bad[] = {
        {"\x80", "lone continuation"},  {"\xe4\xb8", "cut inside a character"},
        {"\xc0\xaf", "overlong slash"}, {"\xe0\x80\xaf", "overlong, three bytes"},
        {"\xed\xa0\x80", "surrogate"},  {"\xf4\x90\x80\x80", "above U+10FFFF"},
        {"\xff", "never a UTF-8 byte"}, {"a\xe4\x41\x41", "continuation expected"},
    };
    for (const auto& [text, why] : bad) EXPECT_FALSE(crypto::isValidUtf8(text)) << why;
}

// ASCII is checked a word at a time: a character cut by, or lying across, a word's edge is still
// judged byte by byte.
TEST(Utf8, JudgesCharactersAtEveryOffsetInAsciiRuns) {
    for (std::size_t before = 0; before <= 17; ++before) {
        for (std::size_t after : {0, 1, 7, 9}) {
            const std::string left(before, 'a'), right(after, 'b');
            EXPECT_TRUE(crypto::isValidUtf8(left + "上海\xf0\x9f\x98\x80" + right)) << before << "/" << after;
            EXPECT_FALSE(crypto::isValidUtf8(left + "\xe4\xb8" + right)) << before << "/" << after;
            EXPECT_FALSE(crypto::isValidUtf8(left + "\x80" + right)) << before << "/" << after;
        }
    }
}

}  // namespace
