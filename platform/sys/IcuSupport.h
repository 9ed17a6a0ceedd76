#pragma once

// Internal to sys: conversions between our UTF-8 texts and ICU's, and the device's locale and
// time zone as ICU objects. Not for other modules (ICU is a private dependency).

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>

namespace sys::icu_support {

// Invalid UTF-8 becomes U+FFFD.
icu::UnicodeString toUnicode(const std::string& text);
std::string toUtf8(const icu::UnicodeString& text);

// From Device::facts(): the locale (with the Gregorian calendar) and the time zone (the
// system's when none is set; GMT for an unknown name).
icu::Locale deviceLocale();
std::unique_ptr<icu::TimeZone> deviceTimeZone();

}  // namespace sys::icu_support
