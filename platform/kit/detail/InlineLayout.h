#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/Color.h"
#include "gfx/Font.h"
#include "gfx/TextStyle.h"
#include "kit/Geometry.h"

namespace gfx {
class Image;
}

namespace kit {
class View;
enum class AttachmentAlignment { Top, Center, Bottom };
}  // namespace kit

// Internal to kit: text mixed with inline images and views, broken into lines (at spaces for
// Latin words, between any two other characters but before closing punctuation, at line
// breaks). Every width comes from gfx::TextLayout, so the picture matches the measure.
namespace kit::detail {

struct InlineRun {
    enum class Kind { Text, Image, View };
    Kind kind = Kind::Text;
    std::string text;
    std::optional<gfx::Font> font;
    std::optional<gfx::Color> color;
    std::shared_ptr<const gfx::Image> image;
    std::shared_ptr<View> view;
    Size size;  // of an attachment, margins excluded
    EdgeInsets margin;
    AttachmentAlignment alignment = AttachmentAlignment::Center;
};

struct PlacedText {
    std::string text;
    gfx::Font font;
    gfx::Color color;
    Rect rect;
};

struct PlacedAttachment {
    std::size_t run = 0;
    Rect rect;  // margins excluded
};

struct InlineLayout {
    std::vector<PlacedText> texts;
    std::vector<PlacedAttachment> attachments;
    Size size;
};

// Lays `runs` out at `width` (0: one line per hard break); `numberOfLines` 0 keeps every line.
InlineLayout layoutInline(const std::vector<InlineRun>& runs, const gfx::Font& font, const gfx::Color& color,
                          double width, int numberOfLines, gfx::TextAlignment alignment, double lineSpacing);

}  // namespace kit::detail
