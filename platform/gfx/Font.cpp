/*
 * Makes font values and answers questions about their metrics. Weight and slant are settled when a
 * font is made; metrics are not stored but asked of the current text engine on each call.
 */
#include "gfx/Font.h"

#include <algorithm>
#include <cctype>

#include "gfx/TextEngine.h"

namespace gfx {

namespace {

// Lowercases its own copy of the text, so `word` must already be lower case.
bool containsWord(std::string text, const char* word) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.find(word) != std::string::npos;
}

}  // namespace

Font Font::systemFont(double size) {
    return Font("System", size, false, false);
}

Font Font::boldSystemFont(double size) {
    return Font("System-Bold", size, true, false);
}

Font Font::named(const std::string& name, double size) {
    // The style is read from the part after the family ("Baskerville-BoldItalic").
    auto dash = name.find('-');
    // Without a dash the style is empty and the font regular, even if the family name itself
    // contains "black". Matching is by substring, so "Semibold" counts as bold.
    std::string style = dash == std::string::npos ? std::string() : name.substr(dash + 1);
    bool bold = containsWord(style, "bold") || containsWord(style, "heavy") || containsWord(style, "black");
    bool italic = containsWord(style, "italic") || containsWord(style, "oblique");
    return Font(name, size, bold, italic);
}

Font Font::withSize(double size) const {
    // Carries the flags over directly instead of reading them from the name again.
    return Font(name_, size, bold_, italic_);
}

double Font::ascender() const {
    return detail::TextEngine::current().metrics(*this).ascent;
}

double Font::descender() const {
    return detail::TextEngine::current().metrics(*this).descent;
}

double Font::leading() const {
    return detail::TextEngine::current().metrics(*this).leading;
}

double Font::lineHeight() const {
    auto m = detail::TextEngine::current().metrics(*this);
    return m.ascent + m.descent + m.leading;
}

}  // namespace gfx
