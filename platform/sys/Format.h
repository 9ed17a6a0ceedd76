#pragma once

#include <string>

namespace sys {

// printf-style formatting into a text, with C semantics ("%ld", "%lu", "%.2f", "%.0f",
// "%0.f", "%lf", "%c", "%02X", "%x", ...).
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

}  // namespace sys
