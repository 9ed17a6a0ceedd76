/*
 * Converts decoded JSON values to text, bytes and numbers. Text conversions meet in description,
 * which sends arrays and objects to describeCollection and everything else to appendScalar; the
 * latter also writes the scalars inside collections and calls stringValue for numbers. The entry
 * points differ mainly in how they treat an absent value and JSON null, so choosing between
 * toString, formatted and shown decides what a missing field looks like. The functions share no
 * state, and kinds that cannot be converted to data or a number are logged.
 */
#include "foundation/Conversion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "sys/Log.h"
#include "sys/NumberScan.h"

namespace ravo {
namespace {

using nlohmann::json;

// Decodes one UTF-8 sequence at `pos` (strict: no overlong forms, no surrogates).
std::optional<char32_t> decodeUtf8(std::string_view bytes, std::size_t& pos) {
    // The caller guarantees pos is inside the text. On success pos moves past the sequence; on
    // failure it stays, so the caller decides how to go on.
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    // The leading one bits of the first byte give the length. A continuation byte (10xxxxxx)
    // matches no case and gets 0, as it cannot start a sequence.
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || pos + length > bytes.size()) return std::nullopt;
    // The shift strips the length marker: for two bytes 0x7F >> 2 is 0x1F, leaving the five
    // payload bits.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[pos + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (next & 0x3F);
    }
    // Smallest code point that needs each length. The bytes C0 80 decode to 0, below 0x80, and are
    // refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    pos += length;
    return code;
}

void appendUnicodeEscape(std::string& out, unsigned unit) {
    // Room for the backslash, "U", four digits and the terminating zero, which holds as long as
    // unit is a single 16-bit value.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\U%04x", unit);
    out += buffer;
}

// A text inside a collection description: bare when it is a plain word, else quoted
// with escapes, characters outside ASCII as "\Uxxxx" UTF-16 units.
void appendCollectionText(std::string& out, std::string_view text) {
    // Empty text is not bare; it must appear as a pair of quotes to be visible.
    const bool bare = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (bare) {
        out += text;
        return;
    }
    out += '"';
    for (std::size_t pos = 0; pos < text.size();) {
        const char c = text[pos];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
            ++pos;
        } else if (c == '\n') {
            out += "\\n";
            ++pos;
        } else if (c == '\t') {
            out += "\\t";
            ++pos;
        } else if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x80) {
            out += c;
            ++pos;
        } else if (auto code = decodeUtf8(text, pos); code && *code >= 0x80) {
            if (*code > 0xFFFF) {
                // Code points above 0xFFFF become a surrogate pair: U+1F600 leaves 0xF600 after
                // the subtraction, giving D83D and DE00.
                appendUnicodeEscape(out, 0xD800 + ((*code - 0x10000) >> 10));
                appendUnicodeEscape(out, 0xDC00 + ((*code - 0x10000) & 0x3FF));
            } else {
                appendUnicodeEscape(out, *code);
            }
        } else {
            // A control character, or a byte that is not UTF-8: shown by its value.
            appendUnicodeEscape(out, static_cast<unsigned char>(c));
            // A control character did decode, and decodeUtf8 has already moved pos past it; only
            // an invalid byte still has to be skipped, or the loop would never end.
            if (!code) ++pos;
        }
    }
    out += '"';
}

// insideCollection matters for text only: there it is quoted and escaped where needed, while a
// text on its own is written unchanged.
void appendScalar(std::string& out, const json& value, bool insideCollection) {
    switch (value.type()) {
        case json::value_t::string:
            if (insideCollection) {
                appendCollectionText(out, value.get_ref<const std::string&>());
            } else {
                out += value.get_ref<const std::string&>();
            }
            break;
        case json::value_t::number_integer:
            out += stringValue(value.get<std::int64_t>());
            break;
        case json::value_t::number_unsigned:
            out += stringValue(value.get<std::uint64_t>());
            break;
        case json::value_t::number_float:
            out += stringValue(value.get<double>());
            break;
        case json::value_t::boolean:
            out += value.get<bool>() ? "1" : "0";
            break;
        case json::value_t::null:
            out += "<null>";
            break;
        case json::value_t::binary: {
            out += '<';
            char hex[3];
            for (std::uint8_t byte : value.get_binary()) {
                // Two digits per byte, so the bytes 0x0A 0xFF come out as <0aff>.
                std::snprintf(hex, sizeof hex, "%02x", byte);
                out += hex;
            }
            out += '>';
            break;
        }
        default:
            break;
    }
}

// Collections are walked with an explicit stack, so a reply nested arbitrarily deep
// cannot exhaust the call stack; and the indentation stops growing after some levels, so
// the text stays linear in the size of the value instead of quadratic in its depth.
std::string describeCollection(const json& root) {
    // One open collection: next is the first entry not yet written, level its nesting depth, 0 for
    // the root.
    struct Frame {
        const json* container;
        json::const_iterator next;
        std::size_t level;
    };
    constexpr std::size_t kDeepestIndent = 32;
    std::string out;
    std::vector<Frame> stack;
    const auto indent = [&](std::size_t level) { out.append(std::min(level, kDeepestIndent) * 4, ' '); };
    const auto open = [&](const json& collection, std::size_t level) {
        // A nested collection is indented here in addition to what its entry already wrote, so
        // {"a":[1]} gives "a =     (" with four more spaces before the bracket.
        indent(level);
        out += collection.is_array() ? "(\n" : "{\n";
        stack.push_back({&collection, collection.cbegin(), level});
    };
    // After an entry of the innermost open collection: "," between array elements, ";"
    // after every dictionary entry.
    const auto endEntry = [&] {
        const Frame& parent = stack.back();
        if (parent.container->is_object()) {
            out += ';';
        } else if (parent.next != parent.container->cend()) {
            out += ',';
        }
        out += '\n';
    };
    open(root, 0);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.container->cend()) {
            indent(frame.level);
            out += frame.container->is_array() ? ')' : '}';
            stack.pop_back();
            // A closed collection is itself an entry of its parent and needs the separator. The
            // root has no parent, so the text ends at its bracket without a line break.
            if (!stack.empty()) endEntry();
            continue;
        }
        // Advanced before the entry is written, since endEntry compares next with the end to
        // decide on a comma. The level is copied as well: open can reallocate the stack, after
        // which frame must not be used.
        const auto entry = frame.next++;
        const std::size_t level = frame.level + 1;
        indent(level);
        if (frame.container->is_object()) {
            appendCollectionText(out, entry.key());
            out += " = ";
        }
        if (entry->is_structured()) {
            open(*entry, level);
        } else {
            appendScalar(out, *entry, true);
            endEntry();
        }
    }
    return out;
}

// Type names for the log messages; integers, floating-point numbers and booleans share the last
// one.
const char* kindName(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "NSNull";
        case json::value_t::string:
            return "NSString";
        case json::value_t::array:
            return "NSArray";
        case json::value_t::object:
            return "NSDictionary";
        case json::value_t::binary:
            return "NSData";
        default:
            return "NSNumber";
    }
}

void logConversionFailure(std::string_view before, const json& value, std::string_view after) {
    sys::Log::system(std::string(before) + kindName(value) + std::string(after));
}

std::int64_t saturatingInteger(double number) {
    if (std::isnan(number)) return 0;
    // Converting a double outside the target range is undefined behaviour, so the limits are
    // tested first. 2^63 itself is one too large for the type, hence >=, while -2^63 is exactly
    // its minimum.
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (number >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (number <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(number);
}

}  // namespace

std::string stringValue(double number) {
    if (std::isnan(number)) return "nan";
    if (std::isinf(number)) return number < 0 ? "-inf" : "inf";
    // The shortest scientific form that reads back exactly: "-d.ddde+XX".
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = scientific.find('e');
    int exponent = 0;
    // std::from_chars accepts a minus sign but no plus, so "+" is stepped over. "1.25e+01" yields
    // exponent 1 and, below, the digits "125".
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1), scientific.end(), exponent);
    const bool negative = scientific.front() == '-';
    std::string digits;
    for (char c : scientific.substr(0, e)) {
        if (c >= '0' && c <= '9') digits += c;
    }

    std::string out = negative ? "-" : "";
    // The exponent picks the layout: from -4 to 16 the number is written out, beyond that in
    // scientific form, so 1.5e20 becomes "1.5e+20".
    if (exponent < -4 || exponent >= 17) {
        out += digits.front();
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        char tail[16];
        std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += tail;
    } else if (exponent < 0) {
        out += "0.";
        // 0.00125 has exponent -3 and digits "125": two zeros follow the point, then the digits.
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else if (digits.size() <= static_cast<std::size_t>(exponent) + 1) {
        out += digits;
        // A whole number whose shortest form dropped trailing zeros gets them back: 1200 has
        // digits "12" and exponent 3, so two zeros are added.
        out.append(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        // The point falls after exponent + 1 digits: "125" with exponent 1 gives "12.5".
        out.append(digits, 0, static_cast<std::size_t>(exponent) + 1);
        out += '.';
        out.append(digits, static_cast<std::size_t>(exponent) + 1);
    }
    return out;
}

std::string stringValue(std::int64_t number) {
    return std::to_string(number);
}

std::string stringValue(std::uint64_t number) {
    return std::to_string(number);
}

std::string description(const json& value) {
    if (value.is_structured()) return describeCollection(value);
    std::string out;
    appendScalar(out, value, false);
    return out;
}

std::optional<std::string> toString(const json* value) {
    if (value == nullptr) return std::nullopt;
    return description(*value);
}

std::optional<std::string> toString(std::span<const std::uint8_t> data) {
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        // Each successful decode advances pos by at least one byte, so the loop ends. Empty data
        // passes and gives an empty text, not an absent one.
        if (!decodeUtf8(bytes, pos)) return std::nullopt;
    }
    return std::string(bytes);
}

std::string formatted(const json* value) {
    // Only a missing value gives "(null)"; a JSON null that is present goes through description
    // and gives "<null>".
    return value == nullptr ? "(null)" : description(*value);
}

std::string formatted(const std::optional<std::string>& text) {
    return text.value_or("(null)");
}

std::string shown(const json* value) {
    // Here absent and JSON null look the same, unlike in formatted.
    return value == nullptr || value->is_null() ? std::string() : description(*value);
}

std::string shown(const std::optional<std::string>& text) {
    return text.value_or("");
}

std::optional<Data> toData(const json* value) {
    if (value == nullptr) return std::nullopt;
    if (value->is_string()) return toData(value->get_ref<const std::string&>());
    logConversionFailure("该类型（", *value, "）不能转换为NSData类型");
    return std::nullopt;
}

Data toData(std::string_view text) {
    return Data(text.begin(), text.end());
}

std::optional<json> toNumber(const json* value) {
    if (value == nullptr) return std::nullopt;
    // A boolean stays a JSON boolean in the result; it is not turned into 1 or 0.
    if (value->is_number() || value->is_boolean()) return *value;
    if (value->is_string()) return sys::doubleValue(value->get_ref<const std::string&>());
    // Null counts as a number here, whereas a missing value was already returned as no value
    // above.
    if (value->is_null()) return json(0);
    logConversionFailure("该类型（", *value, "）不能转换为NSNumber类型");
    return std::nullopt;
}

double toNumber(std::chrono::system_clock::time_point date) {
    // The fraction of a second is kept, and times before 1970 are negative.
    return std::chrono::duration<double>(date.time_since_epoch()).count();
}

std::int64_t integerValue(const json* value) {
    if (value == nullptr) return 0;
    switch (value->type()) {
        case json::value_t::number_integer:
            return value->get<std::int64_t>();
        case json::value_t::number_unsigned:
            return static_cast<std::int64_t>(value->get<std::uint64_t>());
        case json::value_t::number_float:
            // 12.7 gives 12, and 1e300 gives the largest 64-bit integer.
            return saturatingInteger(value->get<double>());
        case json::value_t::boolean:
            return value->get<bool>() ? 1 : 0;
        case json::value_t::string:
            return sys::integerValue(value->get_ref<const std::string&>());
        // Null, arrays, objects and binary values end here without a log message, unlike in
        // toNumber.
        default:
            return 0;
    }
}

}  // namespace ravo
