/*
 * Thin wrappers that turn a text into its MD5 digest and the system clock into a stamp text.
 */
#include "foundation/StringExpand.h"

#include "crypto/Digest.h"
#include "sys/Clock.h"
#include "sys/DateFormatter.h"

namespace ravo {

std::optional<std::string> stringFromMD5(const std::string& text) {
    return crypto::stringFromMD5(text);
}

std::string getCurrentDateTime() {
    return sys::DateFormatter::format(sys::now(), "YYYY-MM-dd HH:mm:ss");
}

}  // namespace ravo
