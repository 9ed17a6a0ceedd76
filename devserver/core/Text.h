#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

bool equalsIgnoringCase(std::string_view a, std::string_view b);
std::string toLowerAscii(std::string_view text);
// Pieces between separators; empty pieces are kept.
std::vector<std::string> split(std::string_view text, char separator);
bool contains(std::string_view text, std::string_view part);
// Money as the agency writes it: two decimals ("3998.00").
std::string money(double amount);
// Whole number from decimal text with nothing else around it; none otherwise.
std::optional<long long> parseInteger(std::string_view text);
// Decimal number from text such as "99.5"; none when not a number.
std::optional<double> parseNumber(std::string_view text);

}  // namespace devserver
