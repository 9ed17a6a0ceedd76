#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ravo {

// Amounts of money in fen (hundredths of a yuan), read from and written as decimal text without
// binary floating point, so that "0.29" is 29 fen and not 28.

// The leading decimal number of the text (white space, a sign, digits, "." and decimals) in fen,
// rounded half up at the third decimal; 0 when the text holds no number.
std::int64_t fenFromText(const std::string& text);

// An amount to be paid: plain decimal text (digits, then "." and one or two decimals or none),
// above zero, in fen. None for anything else ("", "abc", "-5", "0.00", "1.005", " 5").
std::optional<std::int64_t> payableFen(const std::string& text);

// Whether the text is a plain amount (as payableFen reads one) of nothing: "0", "0.00". A missing,
// unreadable or negative amount says nothing of what is owed, so it is not zero.
bool isZeroAmount(const std::string& text);

// The amount as yuan with two decimals ("99.90", "-0.30").
std::string yuanText(std::int64_t fen);

}  // namespace ravo
