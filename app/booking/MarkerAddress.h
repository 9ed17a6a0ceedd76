#pragma once

#include <map>
#include <optional>
#include <string>

namespace ravo {

// Readings of the marker addresses by which the agency's pages ask the app for native work.

// The query of a pay or bank marker: the text after the first "zheng&" (up to a second one),
// percent-decoded as UTF-8. None when the address holds no "zheng&" or the text does not decode.
std::optional<std::string> markerQuery(const std::string& address);

// The pairs of a marker query: split at "&" and each piece at "=" (the second part is the value,
// "a=b=c" gives b; a piece without "=" is skipped).
std::map<std::string, std::string> markerPairs(const std::string& query);

// The contact request id: the text after the first "sid=" (up to a second one), percent-decoded;
// "(null)" when it does not decode.
std::string contactRequestId(const std::string& address);

// The text as the inside of a single- or double-quoted JavaScript string literal: backslash,
// quotes, CR, LF, U+2028, U+2029 escaped, and "</" written "<\/" so that no page markup can end.
std::string javaScriptStringContent(const std::string& text);

// The answer to a contact request: "setPhoneList('<sid>','<phone>','<name>');", each value a
// string literal.
std::string setPhoneListScript(const std::string& sid, const std::string& phone, const std::string& name);

}  // namespace ravo
