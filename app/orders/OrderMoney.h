#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Amounts of the order screens, kept exact: the server sends them as decimal texts, which are
// read into whole fen (hundredths of a yuan) rather than into binary fractions.
namespace ravo {

// "199999.99" -> 19999999; white space around the number is allowed, a third decimal and beyond
// round half up. None when the text is not one decimal number (or too large to hold).
std::optional<std::int64_t> fenFromDecimalText(const std::string& text);
// 19999999 -> "199999.99"; always two decimals.
std::string decimalTextOfFen(std::int64_t fen);

}  // namespace ravo
