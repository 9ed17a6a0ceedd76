/*
 * Formats and parses moments with an ICU pattern, converting between seconds and ICU's
 * milliseconds. The constructor builds the ICU formatter once, and string() and date() reuse it;
 * if it could not be built, string() gives an empty text and date() none. date() checks a parse by
 * formatting the result again and comparing the texts.
 */
#include "sys/DateFormatter.h"

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>

#include "sys/IcuSupport.h"

namespace sys {

namespace {

constexpr double kMillis = 1000.0;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "2015年07月03日" -> "2015年7月3日": digit runs without their leading zeros.
std::string withoutLeadingZeros(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only zeros at the start of a run are dropped, so "105" stays as it is.
        bool runStart = i == 0 || !isDigit(text[i - 1]);
        if (runStart && text[i] == '0') {
            // Stops at the last digit of the run, so "007" becomes "7" and "00" becomes "0".
            std::size_t j = i;
            while (j + 1 < text.size() && text[j] == '0' && isDigit(text[j + 1])) ++j;
            i = j;
        }
        result.push_back(text[i]);
    }
    return result;
}

}  // namespace

struct DateFormatter::Impl {
    std::unique_ptr<icu::SimpleDateFormat> format;
};

DateFormatter::DateFormatter(const std::string& pattern) : impl_(std::make_unique<Impl>()) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu_support::deviceLocale();
    auto format = std::make_unique<icu::SimpleDateFormat>(icu_support::toUnicode(pattern), locale, status);
    if (U_FAILURE(status)) return;
    // Set explicitly because a locale can select another calendar, such as the Buddhist one, with
    // different year numbers.
    auto calendar =
        std::make_unique<icu::GregorianCalendar>(icu_support::deviceTimeZone().release(), locale, status);
    if (U_FAILURE(status)) return;
    format->adoptCalendar(calendar.release());
    impl_->format = std::move(format);
}

// Defined here, where Impl is complete, as unique_ptr needs to delete it. A moved-from formatter
// has no Impl and may only be assigned to or destroyed.
DateFormatter::~DateFormatter() = default;
DateFormatter::DateFormatter(DateFormatter&&) noexcept = default;
DateFormatter& DateFormatter::operator=(DateFormatter&&) noexcept = default;

std::string DateFormatter::string(double time) const {
    if (!impl_->format) return {};
    icu::UnicodeString text;
    impl_->format->format(time * kMillis, text);
    return icu_support::toUtf8(text);
}

std::optional<double> DateFormatter::date(const std::string& text) const {
    if (!impl_->format) return std::nullopt;
    icu::UnicodeString input = icu_support::toUnicode(text);
    icu::ParsePosition position(0);
    UDate millis = impl_->format->parse(input, position);
    // An end position short of the length means that text was left over after the pattern.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
    // ICU's strict mode would refuse a one-digit day, its lenient mode accepts too much (30
    // February, a missing literal): parse leniently, then require that the moment prints back
    // as the same text, leading zeros aside.
    icu::UnicodeString printed;
    impl_->format->format(millis, printed);
    // With "yyyy-MM-dd", "2015-02-30" parses as 2 March and prints "2015-03-02", so it is refused;
    // "2015-7-3" prints "2015-07-03", and both reduce to "2015-7-3".
    if (withoutLeadingZeros(icu_support::toUtf8(printed)) !=
        withoutLeadingZeros(icu_support::toUtf8(input))) {
        return std::nullopt;
    }
    return millis / kMillis;
}

// Builds an ICU formatter at each call, so a loop over many values does better with one
// DateFormatter object.
std::string DateFormatter::format(double time, const std::string& pattern) {
    return DateFormatter(pattern).string(time);
}

std::optional<double> DateFormatter::parse(const std::string& text, const std::string& pattern) {
    return DateFormatter(pattern).date(text);
}

}  // namespace sys
