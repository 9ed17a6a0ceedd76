#pragma once

#include <string>

// Checks of what users type into the account and traveller forms. Each answers whether the
// whole text is acceptable; none reports anything itself.
namespace ravo {

// Exactly eleven decimal digits of any script (full-width digits pass too).
bool isLegalPhoneNumber(const std::string& text);
// "@" and "." present; the parts around the first "@", split at ".", are non-empty runs of
// letters, marks and digits of any script, "_" and "-".
bool isLegalEmailAddress(const std::string& text);
// 6 to 16 UTF-16 units of anything.
bool isLegalPassword(const std::string& text);
// One or two Latin letters, then seven or eight digits 0-9.
bool isLegelPassport(const std::string& text);
// A Hong Kong and Macau travel permit: one or two Latin letters, a digit 0-9, then seven to ten
// further decimal digits.
bool isLegelPapers(const std::string& text);
// One or more CJK ideographs U+4E00-U+9FA5, "-", ASCII letters and digits or line feeds.
bool isLegalStr(const std::string& text);
// The whole text, white space around it aside, is one integer / one decimal number.
bool isPureInt(const std::string& text);
bool isPureFloat(const std::string& text);

}  // namespace ravo
