#include "api/JsonText.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "crypto/Utf8.h"

namespace ravo {
namespace {

using nlohmann::json;

// Strings at least this long are set aside before parsing (a new-generation envelope's cipher text
// is hundreds of kilobytes, which the JSON parser would otherwise take one character at a time).
constexpr std::size_t kLongString = 1024;
// What a set-aside string is replaced with: a NUL, which a body can hold only as this escape, then
// the string's index.
constexpr std::string_view kMarkEscape = "\\u0000";

bool isJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text with every long string value that needs no unescaping (no backslash, no control
// character) replaced by a short mark, and the strings taken out, in order. The text must be valid
// UTF-8. Replacing one valid string by another leaves a text that parses exactly when the original
// does, to the same value once the strings are put back.
std::pair<std::string, std::vector<std::string>> setLongStringsAside(std::string_view text) {
    std::string rest;
    std::vector<std::string> strings;
    std::size_t copied = 0;
    std::size_t i = 0;
    while ((i = text.find('"', i)) != std::string_view::npos) {
        bool plain = true;
        std::size_t end = i + 1;
        for (; end < text.size() && text[end] != '"'; ++end) {
            const auto c = static_cast<unsigned char>(text[end]);
            if (c == '\\') {
                plain = false;
                ++end;
            } else if (c < 0x20) {
                plain = false;
            }
        }
        if (end >= text.size()) break;  // not closed: left for the parser to reject
        std::size_t next = end + 1;
        while (next < text.size() && isJsonSpace(text[next])) ++next;
        const bool isKey = next < text.size() && text[next] == ':';
        if (plain && !isKey && end - i - 1 >= kLongString) {
            rest.append(text, copied, i + 1 - copied);
            rest.append(kMarkEscape).append(std::to_string(strings.size()));
            strings.emplace_back(text.substr(i + 1, end - i - 1));
            copied = end;
        }
        i = end + 1;
    }
    if (strings.empty()) return {};
    rest.append(text, copied);
    return {std::move(rest), std::move(strings)};
}

// Puts the strings set aside back in place of their marks.
void putStringsBack(json& value, std::vector<std::string>& strings) {
    std::vector<json*> pending{&value};
    while (!pending.empty()) {
        json* node = pending.back();
        pending.pop_back();
        if (node->is_structured()) {
            for (auto& child : *node) pending.push_back(&child);
        } else if (node->is_string()) {
            const auto& text = node->get_ref<const std::string&>();
            if (!text.empty() && text.front() == '\0') *node = std::move(strings[std::atoi(text.c_str() + 1)]);
        }
    }
}

}  // namespace

std::optional<json> parseJsonText(std::string_view text) {
    if (!crypto::isValidUtf8(text)) return std::nullopt;
    return parseUtf8JsonText(text);
}

std::optional<json> parseUtf8JsonText(std::string_view text) {
    auto [rest, strings] = text.size() > kLongString && text.find(kMarkEscape) == std::string_view::npos
                               ? setLongStringsAside(text)
                               : std::pair<std::string, std::vector<std::string>>{};
    auto value = json::parse(strings.empty() ? text : std::string_view(rest), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    if (!strings.empty()) putStringsBack(value, strings);
    return value;
}

std::string jsonText(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::size_t jsonDepth(const json& value) {
    std::size_t deepest = 0;
    std::vector<std::pair<const json*, std::size_t>> pending{{&value, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        deepest = std::max(deepest, depth + 1);
        for (const auto& child : *node) pending.emplace_back(&child, depth + 1);
    }
    return deepest;
}

}  // namespace ravo
