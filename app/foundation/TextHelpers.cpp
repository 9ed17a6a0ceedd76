/*
 * Measures wrapped text, strips a substring and reduces markup to plain text; the functions are
 * independent of each other and keep no state.
 */
#include "foundation/TextHelpers.h"

#include <cctype>
#include <utility>

#include "gfx/TextLayout.h"
#include "sys/Device.h"
#include "sys/Text.h"

namespace ravo {

gfx::Size sizeofWithFont(const std::string& text, const gfx::Font& font, gfx::Size size) {
    gfx::TextStyle style;
    style.font = font;
    style.alignment = gfx::TextAlignment::Left;
    style.numberOfLines = 0;
    style.lineBreak =
        sys::Device::majorVersion() >= 7 ? gfx::LineBreakMode::TruncateTail : gfx::LineBreakMode::CharWrap;
    return gfx::TextLayout::measure(text, style, size);
}

std::string stringWithReplace(const std::string& text, const std::string& part) {
    return sys::replaceAll(text, part, "");
}

// Tags go first and entities second, so "&lt;b&gt;" survives as visible text and is not removed as
// a tag.
std::string plainTextOfMarkup(const std::string& text) {
    std::string plain;
    for (std::size_t at = 0; at < text.size();) {
        // "a < b" keeps its "<" because a blank follows it. The cast keeps UTF-8 bytes above 127
        // from reaching isalpha() as negative values, which is undefined.
        const bool opensTag = text[at] == '<' && at + 1 < text.size() &&
                              (std::isalpha(static_cast<unsigned char>(text[at + 1])) || text[at + 1] == '/' ||
                               text[at + 1] == '!');
        const std::size_t close = opensTag ? text.find('>', at) : std::string::npos;
        // Also taken for a tag that is never closed: its "<" is copied and scanning goes on one
        // byte later.
        if (close == std::string::npos) {
            plain += text[at++];
            continue;
        }
        at = close + 1;
    }
    // "&amp;" last, so that "&amp;lt;" stays the text "&lt;".
    for (const auto& [entity, character] : {std::pair<const char*, const char*>{"&lt;", "<"},
                                           {"&gt;", ">"},
                                           {"&quot;", "\""},
                                           {"&#39;", "'"},
                                           {"&nbsp;", " "},
                                           {"&amp;", "&"}})
        plain = sys::replaceAll(plain, entity, character);
    return plain;
}

}  // namespace ravo
