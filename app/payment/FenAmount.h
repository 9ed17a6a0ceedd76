#pragma once

#include <cstdint>
#include <string>

// LEAST FORM until the payment screens land: amounts of money in fen (hundredths of a yuan),
// read from and written as decimal text without binary floating point.
namespace ravo {

// The leading decimal number of the text (white space, a sign, digits, "." and decimals) in fen,
// rounded half up at the third decimal; 0 when the text holds no number.
std::int64_t fenFromText(const std::string& text);
// The amount as yuan with two decimals ("99.90", "-0.30").
std::string yuanText(std::int64_t fen);

}  // namespace ravo
