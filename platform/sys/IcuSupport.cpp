/*
 * Converts texts to and from ICU's and builds ICU objects from the current device facts, anew on
 * each call.
 */
#include "sys/IcuSupport.h"

#include "sys/Device.h"

namespace sys::icu_support {

icu::UnicodeString toUnicode(const std::string& text) {
    return icu::UnicodeString::fromUTF8(text);
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

icu::Locale deviceLocale() {
    std::string id = Device::facts().localeIdentifier;
    icu::Locale locale(id.c_str());
    UErrorCode status = U_ZERO_ERROR;
    // Replaces a calendar that the identifier itself may name.
    locale.setKeywordValue("calendar", "gregorian", status);
    return locale;
}

std::unique_ptr<icu::TimeZone> deviceTimeZone() {
    std::string id = Device::facts().timeZone;
    // Both ICU calls hand over ownership of the zone they create.
    if (id.empty()) return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault());
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(toUnicode(id)));
}

}  // namespace sys::icu_support
