#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

// Header fields in the order they are sent or were received; a name may repeat.
using Headers = std::vector<std::pair<std::string, std::string>>;

// The value of the first field named `name` (names compare case-insensitively).
std::optional<std::string> headerValue(const Headers& headers, std::string_view name);

}  // namespace net
