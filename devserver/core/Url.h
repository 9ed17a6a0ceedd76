#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

// UTF-8 percent-decoding; none on a broken escape. Forms also turn "+" into a blank; page
// addresses do not (the "t" parameter carries base64 unescaped).
std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace = false);
// Escapes everything but ASCII letters, digits and "-", "." "_", "~" (upper-case hex).
std::string percentEncode(std::string_view text);

// Pairs split at "&", each at its first "=" only; names and values decoded where they can be
// (kept as sent otherwise). A piece without "=" is a name with an empty value.
QueryPairs parseQuery(std::string_view query, bool form = false);
// A request target as the console shows it: the values of the query's secret parameters (the
// pages' login cipher "t", the WeChat "secret" and "access_token") replaced by "******".
std::string maskedTarget(std::string_view target);
// Last value of that name (later pairs win, as on the agency's pages).
std::optional<std::string> queryValue(const QueryPairs& pairs, std::string_view name);

}  // namespace devserver
