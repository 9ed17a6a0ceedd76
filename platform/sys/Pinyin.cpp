/*
 * Turns Han characters into ASCII pinyin with an ICU transliterator. Both public functions walk
 * the UTF-8 text through eachCharacter, which decodes one character at a time and asks the
 * process-wide Readings object for its reading. Readings consults its cache first and runs the
 * transform only for a character it has not met. The two functions differ in what a missing
 * reading does: full copies the character, initials stops.
 */
#include "sys/Pinyin.h"

#include <unicode/translit.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "sys/IcuSupport.h"
#include "sys/Log.h"

namespace sys {

namespace {

// The transform is costly to build and not safe to share between threads; readings are
// cached per character.
class Readings {
public:
    static Readings& shared() {
        static Readings readings;
        return readings;
    }

    // The lower-case ASCII reading of a Han character, or none.
    std::optional<std::string> of(UChar32 c) {
        UErrorCode status = U_ZERO_ERROR;
        // Other scripts leave before the mutex is taken, so they cost no locking and no cache
        // entry.
        if (uscript_getScript(c, &status) != USCRIPT_HAN) return std::nullopt;
        std::lock_guard lock(mutex_);
        if (auto it = cache_.find(c); it != cache_.end()) return it->second;
        std::optional<std::string> reading = transliterate(c);
        // A missing reading is cached too, so a character the transform cannot handle is tried
        // only once.
        cache_.emplace(c, reading);
        return reading;
    }

private:
    Readings() {
        UErrorCode status = U_ZERO_ERROR;
        transform_.reset(
            icu::Transliterator::createInstance("Han-Latin; Latin-ASCII; Lower", UTRANS_FORWARD, status));
        if (U_FAILURE(status)) {
            // Without a transform every Han character has no reading: full then returns such text
            // unchanged, and initials stops at the first one.
            transform_.reset();
            Log::system(std::string("Pinyin: transform unavailable: ") + u_errorName(status));
        }
    }

    std::optional<std::string> transliterate(UChar32 c) {
        if (!transform_) return std::nullopt;
        icu::UnicodeString text(c);
        transform_->transliterate(text);
        std::string reading = icu_support::toUtf8(text);
        if (reading.empty()) return std::nullopt;
        for (char ch : reading) {
            // Anything but a to z, including a character the transform left as it was, counts as
            // no reading. Callers can rely on a reading being non-empty lower-case ASCII.
            if (ch < 'a' || ch > 'z') return std::nullopt;
        }
        return reading;
    }

    std::mutex mutex_;
    std::unique_ptr<icu::Transliterator> transform_;
    std::unordered_map<UChar32, std::optional<std::string>> cache_;
};

// Calls `visit(character bytes, reading)` for each character; stops when it returns false.
template <class Visit>
void eachCharacter(const std::string& text, Visit visit) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    int32_t length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        // Ill-formed bytes decode to a negative value and get no reading, but are still passed to
        // `visit`, so full keeps them as they were.
        std::optional<std::string> reading = c >= 0 ? Readings::shared().of(c) : std::nullopt;
        if (!visit(text.substr(start, i - start), reading)) return;
    }
}

}  // namespace

std::string Pinyin::full(const std::string& text) {
    std::string result;
    eachCharacter(text, [&](const std::string& character, const std::optional<std::string>& reading) {
        result += reading ? *reading : character;
        return true;
    });
    return result;
}

std::string Pinyin::initials(const std::string& text) {
    std::string result;
    eachCharacter(text, [&](const std::string&, const std::optional<std::string>& reading) {
        if (!reading) return false;
        // front() is valid because transliterate turns an empty result into none.
        result.push_back(reading->front());
        return true;
    });
    return result;
}

}  // namespace sys
