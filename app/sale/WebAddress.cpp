/*
 * Filters text from replies down to absolute web addresses.
 */
#include "sale/WebAddress.h"

#include "sys/Text.h"

namespace ravo {

std::optional<net::URL> webAddress(const std::string& text) {
    auto url = net::URL::fromString(text);
    if (!url || url->host().empty()) return std::nullopt;
    const std::string scheme = sys::lowercase(url->scheme());
    if (scheme != "http" && scheme != "https") return std::nullopt;
    return url;
}

}  // namespace ravo
