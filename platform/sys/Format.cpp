/*
 * Formats in two passes, one to measure and one to fill a text of that size.
 */
#include "sys/Format.h"

#include <cstdarg>
#include <cstdio>

namespace sys {

std::string format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    // Measuring uses up its argument list, so it gets a copy.
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, pattern, args);
    }
    va_end(args);
    return text;
}

}  // namespace sys
