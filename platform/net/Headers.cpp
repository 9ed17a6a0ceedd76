/*
 * Looks a header up by linear search; comparing sizes first keeps a mere prefix from matching, and
 * an absent field differs from an empty one.
 */
#include "net/Headers.h"

#include <strings.h>

namespace net {

std::optional<std::string> headerValue(const Headers& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && ::strncasecmp(key.data(), name.data(), name.size()) == 0)
            return value;
    }
    return std::nullopt;
}

}  // namespace net
