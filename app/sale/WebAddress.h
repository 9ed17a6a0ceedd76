#pragma once

#include <optional>
#include <string>

#include "net/URL.h"

namespace ravo {

// The address in a reply's text when it is an http or https address; none for any other
// scheme ("javascript:", "file:"), a relative or a malformed one.
std::optional<net::URL> webAddress(const std::string& text);

}  // namespace ravo
