#pragma once

#include <optional>
#include <string>

// Digest and time-stamp texts used for device identifiers and cache rows.
namespace ravo {

// 32 lower-case hexadecimal digits of the MD5 digest of the text's UTF-8 bytes, read up to the
// first zero byte; none for an empty text.
std::optional<std::string> stringFromMD5(const std::string& text);

// The current moment as "YYYY-MM-dd HH:mm:ss" in the device's locale and time zone. "YYYY" is
// the week-based year, so the last days of December may carry the next year's number; rows
// stamped with it have always been written that way.
std::string getCurrentDateTime();

}  // namespace ravo
