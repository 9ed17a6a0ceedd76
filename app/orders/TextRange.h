#pragma once

#include <string>

#include "gfx/TextStyle.h"

namespace ravo {

// The text a field would hold after replacing `range` (in UTF-16 units, as the fields report
// it) by `replacement`; a range beyond the text is clamped to it.
std::string replacingRange(const std::string& text, gfx::Range range, const std::string& replacement);

}  // namespace ravo
