/*
 * Answers size, width and line-count questions by passing them to the calling thread's TextEngine,
 * keeping no state here.
 */
#include "gfx/TextLayout.h"

#include "gfx/TextEngine.h"

namespace gfx {

Size TextLayout::measure(const std::string& text, const TextStyle& style, Size constraint) {
    return detail::TextEngine::current().layText(text, style, constraint).size;
}

Size TextLayout::measure(const AttributedString& text, const TextStyle& defaults, Size constraint) {
    return detail::TextEngine::current().layAttributed(text, defaults, constraint).size;
}

double TextLayout::width(const std::string& text, const Font& font) {
    TextStyle style;
    style.font = font;
    // The default limit of 1 would leave lines after a line break out of the width.
    style.numberOfLines = 0;
    return measure(text, style, {}).width;
}

int TextLayout::lineCount(const std::string& text, const TextStyle& style, double width) {
    // Height 0 is unbounded, so only style.numberOfLines caps the count.
    return detail::TextEngine::current().layText(text, style, {width, 0}).visibleLines;
}

}  // namespace gfx
