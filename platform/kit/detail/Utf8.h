#pragma once

#include <string>
#include <string_view>
#include <vector>

// Internal to kit: UTF-8 text cut into characters and measured in UTF-16 units, as the
// platform's ranges count.
namespace kit::detail {

// The code points of `text`, each as its UTF-8 bytes (a malformed byte stands alone).
std::vector<std::string> characters(std::string_view text);
long utf16Length(std::string_view text);
// The characters of `text` from UTF-16 index `location` for `length` units (clamped).
std::string substringUtf16(std::string_view text, long location, long length);

}  // namespace kit::detail
