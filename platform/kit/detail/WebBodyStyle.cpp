/*
 * Picks a body's font size and margins out of CSS text by plain string searching. A style sheet is
 * stripped of comments and cut into rules, and the block of each matching rule goes through
 * applyDeclarations(), which also serves style attributes directly. Values are overwritten as they
 * are met, so the later of two accepted declarations wins and a rejected one leaves the earlier
 * value in place. Callers therefore have to apply their sources in rising order of precedence.
 */
#include "kit/detail/WebBodyStyle.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace kit::detail {

namespace {

constexpr double kMaximumFontSize = 500;

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n\f");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n\f");
    return text.substr(first, last - first + 1);
}

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Keeps empty parts: "a;;b" gives "a", "" and "b", and an empty text gives one empty part. The
// parts are views, so the text must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further separator the end is clamped to the text's size, which makes `start`
        // pass the size and ends the loop.
        const auto end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string withoutComments(std::string_view css) {
    std::string out;
    std::size_t at = 0;
    while (at < css.size()) {
        const auto open = css.find("/*", at);
        if (open == std::string_view::npos) break;
        out.append(css.substr(at, open - at));
        const auto close = css.find("*/", open + 2);
        // An unclosed comment swallows the rest of the text.
        at = close == std::string_view::npos ? css.size() : close + 2;
    }
    if (at < css.size()) out.append(css.substr(at));
    return out;
}

// A non-negative length in points: a number followed by nothing, "px" or "pt".
std::optional<double> length(std::string_view text) {
    text = trim(text);
    // Read as 0 for margins; the font size refuses it separately.
    if (lower(text) == "auto") return 0.0;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars also accepts "inf" and "nan", hence the test for a finite value.
    if (error != std::errc() || !std::isfinite(value) || value < 0) return std::nullopt;
    // Whatever follows the number must be exactly the unit, so "12px" passes but "12 px" and "2em"
    // do not. Points and pixels count alike, with no conversion.
    const auto unit = lower(std::string_view(end, text.data() + text.size() - end));
    if (!unit.empty() && unit != "px" && unit != "pt") return std::nullopt;
    return value;
}

}  // namespace

void WebBodyStyle::applyStyleSheet(std::string_view css) {
    // Kept in a local because the selector and body views below point into it.
    const std::string text = withoutComments(css);
    std::size_t at = 0;
    while (true) {
        const auto open = text.find('{', at);
        if (open == std::string::npos) return;
        const auto close = text.find('}', open + 1);
        const auto selectors = std::string_view(text).substr(at, open - at);
        // A last rule without its closing brace runs to the end of the text.
        const auto body = std::string_view(text).substr(
            open + 1, (close == std::string::npos ? text.size() : close) - open - 1);
        for (auto selector : split(selectors, ',')) {
            // The whole selector has to be "body": "h1, BODY" matches, "body.dark" and "div body"
            // do not.
            if (lower(trim(selector)) == "body") {
                applyDeclarations(body);
                // One match is enough; a list that repeats the name must not apply the block
                // twice.
                break;
            }
        }
        if (close == std::string::npos) return;
        at = close + 1;
    }
}

void WebBodyStyle::applyDeclarations(std::string_view declarations) {
    for (auto declaration : split(declarations, ';')) {
        const auto colon = declaration.find(':');
        if (colon == std::string_view::npos) continue;
        const auto name = lower(trim(declaration.substr(0, colon)));
        const auto value = trim(declaration.substr(colon + 1));
        if (name == "font-size") {
            const auto size = length(value);
            if (size && *size > 0 && *size <= kMaximumFontSize && lower(value) != "auto") fontSize = *size;
        } else if (name == "margin") {
            std::vector<double> lengths;
            for (auto part : split(value, ' ')) {
                if (trim(part).empty()) continue;
                const auto parsed = length(part);
                if (!parsed) {
                    // One bad length discards the whole margin, since an empty list is skipped
                    // below, so no side changes alone.
                    lengths.clear();
                    break;
                }
                lengths.push_back(*parsed);
            }
            if (lengths.empty() || lengths.size() > 4) continue;
            // CSS shorthand: top, right, bottom, left; missing sides repeat their opposite.
            marginTop = lengths[0];
            // "10px 20px" gives top 10, right 20, bottom 10, left 20. With three lengths the left
            // side copies the right one, so the right must be set first.
            marginRight = lengths.size() > 1 ? lengths[1] : lengths[0];
            marginBottom = lengths.size() > 2 ? lengths[2] : lengths[0];
            marginLeft = lengths.size() > 3 ? lengths[3] : marginRight;
        }
    }
}

}  // namespace kit::detail
