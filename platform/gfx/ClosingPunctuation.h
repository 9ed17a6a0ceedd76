#pragma once

namespace gfx {

// Full-width punctuation that closes what precedes it ("，", "、", "。", "）"…): no wrapped line
// starts with it, whoever lays the line out.
bool closesLine(char32_t c);

}  // namespace gfx
