#pragma once

#include <optional>
#include <string>
#include <string_view>

// Percent encoding of UTF-8 text for addresses. Escapes use upper-case hexadecimal and work on
// bytes, so any input (invalid UTF-8 included) escapes without loss.
namespace net {

// The RFC 3986 reserved characters and "%". Escaping them as well leaves only ASCII letters,
// digits and "-", ".", "_", "~" as they are: the form payment signatures and query values need.
inline constexpr std::string_view kReservedCharacters = "!*'();:@&=+$,/?%#[]";

// Whether `c` may stand in an address as it is. Decision: the RFC 3986 unreserved and reserved
// characters, except "%" (so an escaped address is escaped again) and "[" "]" (legal only around
// an IPv6 host). Space, quotes, "<>\^`{|}", controls and every non-ASCII byte are not.
bool isLegalURLCharacter(unsigned char c);

// Escapes every character that is not legal in an address.
std::string addingPercentEscapes(std::string_view text);

// Escapes every character that is not legal in an address, and each character of `reserved`.
std::string addingPercentEscapes(std::string_view text, std::string_view reserved);

// Decodes every "%HH". None when a "%" is not followed by two hexadecimal digits or the decoded
// bytes are not valid UTF-8. "+" stays "+".
std::optional<std::string> removingPercentEncoding(std::string_view text);

}  // namespace net
