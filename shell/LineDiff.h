#pragma once

#include <string>
#include <vector>

namespace ravo::shell {

// What changed from `before` to `after`, line by line and in order: "- line" for a line gone, "+ line"
// for a line come, the lines both keep (the longest run of them) left out. Empty when they are equal.
std::vector<std::string> lineDiff(const std::vector<std::string>& before,
                                  const std::vector<std::string>& after);

}  // namespace ravo::shell
