#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/AttributedString.h"
#include "gfx/Color.h"
#include "gfx/Font.h"
#include "gfx/TextStyle.h"
#include "kit/View.h"
#include "kit/detail/InlineLayout.h"

namespace gfx {
class Image;
}

namespace kit {

// A label of text runs mixed with inline images and views, appended piece by piece. The label's
// font and colour are the defaults of appended text; setting them applies to the whole text
// already held as well. A default font and colour for appends (setDefaultFont,
// setDefaultTextColor) go to the text appended after them and leave the runs held alone. An
// image is scaled down into a maximum size; views are placed as subviews where they fall.
// Attachments carry margins and a vertical alignment in their line (an attachment of height 0
// or less takes no height). Lines break at spaces between Latin words and between any two other
// characters, but never before closing punctuation ("，", "。"…). Only the text lines that fit the
// label's height are drawn.
class AttributedLabel : public View {
public:
    explicit AttributedLabel(const Rect& frame = Rect());

    const gfx::Font& font() const { return font_; }
    void setFont(const gfx::Font& font);
    const gfx::Color& textColor() const { return textColor_; }
    void setTextColor(const gfx::Color& color);
    // Font and colour of the plain text appended from now on (and of attributed text where it
    // sets none); setFont and setTextColor drop them.
    void setDefaultFont(const gfx::Font& font) { appendFont_ = font; }
    void setDefaultTextColor(const gfx::Color& color) { appendColor_ = color; }
    gfx::TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(gfx::TextAlignment alignment);
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    double lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(double spacing);

    // Replaces everything with plain text (empty text clears the label).
    void setText(const std::string& text);
    void setAttributedText(const gfx::AttributedString& text);
    void appendText(const std::string& text);
    void appendAttributedText(const gfx::AttributedString& text);
    void appendImage(std::shared_ptr<const gfx::Image> image, Size maxSize = {},
                     const EdgeInsets& margin = {},
                     AttachmentAlignment alignment = AttachmentAlignment::Center);
    void appendView(const std::shared_ptr<View>& view, const EdgeInsets& margin = {},
                    AttachmentAlignment alignment = AttachmentAlignment::Center);

    // The text held, each attachment as U+FFFC.
    std::string text() const;
    // What the whole text needs at the label's width, every line kept; the label leaves out the
    // lines past its height or its number of lines.
    Size wholeTextSize() const;
    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    // Like any label it takes no touch itself, but the views placed in its text get theirs (a
    // photo strip in a paragraph scrolls).
    std::shared_ptr<View> hitTest(Point point, const Event* event) override;
    void drawRect(const Rect& rect) override;

private:
    detail::InlineLayout layout(double width) const;
    void changed();

    std::vector<detail::InlineRun> runs_;
    gfx::Font font_ = gfx::Font::systemFont(15);
    gfx::Color textColor_ = gfx::Color::black();
    std::optional<gfx::Font> appendFont_;
    std::optional<gfx::Color> appendColor_;
    gfx::TextAlignment alignment_ = gfx::TextAlignment::Left;
    int numberOfLines_ = 0;
    double lineSpacing_ = 0;
};

}  // namespace kit
