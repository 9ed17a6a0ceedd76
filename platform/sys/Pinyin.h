#pragma once

#include <string>

namespace sys {

// Chinese to pinyin, by ICU's "Han-Latin" and "Latin-ASCII" transforms applied one character
// at a time (so each character gets its first reading, never a reading chosen by a phrase).
class Pinyin {
public:
    // Each Chinese character becomes its reading in lower-case ASCII, without tones or
    // separators; every other character is kept ("上海2" -> "shanghai2").
    static std::string full(const std::string& text);

    // The first letter of each character's reading, from the start of the text, stopping at
    // the first character without one ("三亚" -> "sy", "上海2" -> "sh", "2号线" -> "").
    static std::string initials(const std::string& text);
};

}  // namespace sys
