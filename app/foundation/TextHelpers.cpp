#include "foundation/TextHelpers.h"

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

}  // namespace ravo
