#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Text operations with the original platform's semantics, on UTF-8 texts. Where the platform
// counts UTF-16 units, these do too. Invalid UTF-8 is read as U+FFFD, never rejected.
namespace sys {

// Length in UTF-16 units (a character beyond U+FFFF counts 2).
std::size_t utf16Length(const std::string& text);

// The longest prefix of whole characters whose UTF-8 form is strictly shorter than
// `limitBytes` (grown one character at a time from the empty text).
std::string utf8PrefixShorterThan(const std::string& text, std::size_t limitBytes);

// The pieces between occurrences of `separator`, empty pieces kept ("a,,b" -> "a", "", "b";
// "" -> ""). An empty separator gives the whole text.
std::vector<std::string> componentsSeparatedBy(const std::string& text, const std::string& separator);

// Every occurrence of `target` replaced; an empty target changes nothing.
std::string replaceAll(const std::string& text, const std::string& target, const std::string& replacement);

// Substring search; an empty `part` is never found.
bool contains(const std::string& text, const std::string& part);
// The same ignoring case (Unicode case folding: "SH" is found in "shanghai").
bool containsIgnoringCase(const std::string& text, const std::string& part);

// Unicode case mapping, independent of the locale.
std::string lowercase(const std::string& text);
std::string uppercase(const std::string& text);

// -1, 0 or 1. Runs of ASCII digits compare by their value ("a2" < "a10"; "a07" and "a7" are
// equal), everything else by UTF-16 unit.
int compareNumeric(const std::string& a, const std::string& b);

// Whether a character lies strictly between U+4E00 and U+9FFF (both ends excluded).
bool containsChinese(const std::string& text);

// Letters, marks and digits of any script (the platform's alphanumeric set).
bool isAlphanumeric(char32_t c);

// The text as code points (invalid bytes as U+FFFD) and back.
std::u32string codePoints(const std::string& text);
std::string fromCodePoints(const std::u32string& text);

}  // namespace sys
