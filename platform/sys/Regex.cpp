/*
 * Compiles the pattern with ICU on each call and tests it against the whole text, reporting any
 * ICU error as no match.
 */
#include "sys/Regex.h"

#include <unicode/regex.h>

#include <memory>

#include "sys/IcuSupport.h"

namespace sys {

bool Regex::matches(const std::string& text, const std::string& pattern) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(icu_support::toUnicode(pattern), 0, parseError, status));
    if (U_FAILURE(status)) return false;
    // The matcher refers to this string without copying it, so it must stay a named variable that
    // outlives the matcher.
    icu::UnicodeString input = icu_support::toUnicode(text);
    std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(input, status));
    if (U_FAILURE(status)) return false;
    bool whole = matcher->matches(status);
    return U_SUCCESS(status) && whole;
}

}  // namespace sys
