/*
 * Tests one code point against a fixed set of full-width stops and closing brackets; ASCII forms
 * such as ')' give false.
 */
#include "gfx/ClosingPunctuation.h"

#include <string_view>

namespace gfx {

bool closesLine(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"\u3001\u3002\uFF0C\uFF0E\uFF1A\uFF1B\uFF01\uFF1F\uFF09\uFF3D\uFF5D"
        U"\u3009\u300B\u300D\u300F\u3011\u3015\u3017";
    return kClosing.find(c) != std::u32string_view::npos;
}

}  // namespace gfx
