/*
 * Judges form input by pattern, length or character class, each check keeping no state. The e-mail
 * check is built from the two helpers: it splits the address at the first "@", then each side at
 * its dots.
 */
#include "foundation/Validators.h"

#include <algorithm>
#include <vector>

#include "sys/NumberScan.h"
#include "sys/Regex.h"
#include "sys/Text.h"

namespace ravo {

namespace {

// A piece of an e-mail address: non-empty, only alphanumerics of any script, "_" and "-".
bool isAddressPiece(const std::string& piece) {
    // Works on code points, not bytes, so that a multi-byte letter is classified as one character.
    const std::u32string chars = sys::codePoints(piece);
    return !chars.empty() && std::all_of(chars.begin(), chars.end(), [](char32_t c) {
        return c == U'_' || c == U'-' || sys::isAlphanumeric(c);
    });
}

bool allAddressPieces(const std::string& part) {
    const std::vector<std::string> pieces = sys::componentsSeparatedBy(part, ".");
    return std::all_of(pieces.begin(), pieces.end(), isAddressPiece);
}

}  // namespace

bool isLegalPhoneNumber(const std::string& text) {
    return sys::Regex::matches(text, "\\d{11}$");
}

bool isLegalEmailAddress(const std::string& text) {
    const std::size_t at = text.find('@');
    if (at == std::string::npos || text.find('.') == std::string::npos) return false;
    // A second "@" lands in the last part and fails there, since it is no address character;
    // "a..b" fails on its empty middle piece.
    return allAddressPieces(text.substr(0, at)) && allAddressPieces(text.substr(at + 1));
}

bool isLegalPassword(const std::string& text) {
    // A character outside the Basic Multilingual Plane counts as two units, so three such emoji
    // already reach 6.
    const std::size_t length = sys::utf16Length(text);
    return length >= 6 && length <= 16;
}

bool isLegelPassport(const std::string& text) {
    return sys::Regex::matches(text, "^[A-Za-z]{1,2}[0-9]{7,8}$");
}

bool isLegelPapers(const std::string& text) {
    return sys::Regex::matches(text, "^[A-Za-z]{1,2}[0-9]\\d{7,10}$");
}

bool isLegalStr(const std::string& text) {
    return sys::Regex::matches(text, "^[\\u4e00-\\u9fa5\\-a-zA-Z0-9\\n]+$");
}

bool isPureInt(const std::string& text) {
    return sys::isPureInt(text);
}

bool isPureFloat(const std::string& text) {
    return sys::isPureFloat(text);
}

}  // namespace ravo
