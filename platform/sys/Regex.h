#pragma once

#include <string>

namespace sys {

// Regular expressions in ICU syntax. "\d" is any Unicode decimal digit (full-width digits
// included), "[一-龥]" a range of CJK ideographs.
class Regex {
public:
    // Whether the pattern matches the whole text, as a predicate "SELF MATCHES" does: no
    // anchors are needed. An invalid pattern matches nothing.
    static bool matches(const std::string& text, const std::string& pattern);
};

}  // namespace sys
