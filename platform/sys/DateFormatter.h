#pragma once

#include <memory>
#include <optional>
#include <string>

namespace sys {

// Texts from moments and back with a pattern of Unicode date-format (TR35) letters, with ICU
// semantics: "yyyy" calendar year, "YYYY" week-based year (late December can print the next
// year), "MM", "dd", "HH", "hh" (12-hour clock, no day-half marker: 15:05 gives "03"), "mm",
// "ss", and "sss"/"ssss" (seconds padded to 3/4 digits: 9 s gives "009"); literal CJK text is
// copied.
//
// A formatter takes the device's locale and time zone when made (Gregorian calendar).
// Parsing takes the whole text and gives none unless the moment prints back as the same text,
// leading zeros of numbers aside: so one-digit fields are accepted ("2015年7月3日" for
// "yyyy年MM月dd日") while values out of range (30 February, month 13), missing or other
// literals and surrounding spaces are not. Fields missing from the pattern are taken from the
// start of the day or month. Not thread-safe: use one formatter per thread.
class DateFormatter {
public:
    explicit DateFormatter(const std::string& pattern);
    ~DateFormatter();
    DateFormatter(DateFormatter&&) noexcept;
    DateFormatter& operator=(DateFormatter&&) noexcept;

    std::string string(double time) const;
    std::optional<double> date(const std::string& text) const;

    // One-off conversions with a fresh formatter.
    static std::string format(double time, const std::string& pattern);
    static std::optional<double> parse(const std::string& text, const std::string& pattern);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sys
