/*
 * Keeps an ordered list of text, image and view runs and breaks it into lines whenever a size, a
 * view placement or a drawing is wanted. Changes to the runs or the layout settings end in
 * changed(), which asks for both layout and drawing. The broken lines are not kept: sizing,
 * subview placement and drawing each compute them afresh from the same runs and settings, so views
 * and text agree when the width is the same. Placed attachments point back to their run by index,
 * so runs_ must not change while a layout result is in use.
 */
#include "kit/AttributedLabel.h"

#include <algorithm>
#include <cmath>

#include "gfx/Canvas.h"
#include "gfx/Image.h"
#include "kit/GraphicsContext.h"
#include "kit/detail/Utf8.h"

namespace kit {

AttributedLabel::AttributedLabel(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
    setContentMode(ContentMode::Redraw);
}

void AttributedLabel::changed() {
    setNeedsLayout();
    setNeedsDisplay();
}

// Emptying each run's font makes it follow font_ again, which also discards fonts that came with
// attributed text or from setDefaultFont.
void AttributedLabel::setFont(const gfx::Font& font) {
    font_ = font;
    appendFont_.reset();
    for (auto& run : runs_) run.font.reset();
    changed();
}

void AttributedLabel::setTextColor(const gfx::Color& color) {
    textColor_ = color;
    appendColor_.reset();
    for (auto& run : runs_) run.color.reset();
    changed();
}

void AttributedLabel::setTextAlignment(gfx::TextAlignment alignment) {
    alignment_ = alignment;
    changed();
}

void AttributedLabel::setNumberOfLines(int lines) {
    // Negative counts become 0, the value wholeTextSize passes to keep every line.
    numberOfLines_ = std::max(0, lines);
    changed();
}

void AttributedLabel::setLineSpacing(double spacing) {
    lineSpacing_ = spacing;
    changed();
}

void AttributedLabel::setText(const std::string& text) {
    // A view that has since been moved to another parent stays there; only those still under this
    // label are removed.
    for (auto& run : runs_) {
        if (run.view && run.view->superviewPointer() == this) run.view->removeFromSuperview();
    }
    runs_.clear();
    appendText(text);
    changed();
}

void AttributedLabel::setAttributedText(const gfx::AttributedString& text) {
    // Empty text clears the runs and adds none. The append defaults survive, so pieces without a
    // font or colour of their own still take them.
    setText({});
    appendAttributedText(text);
}

void AttributedLabel::appendText(const std::string& text) {
    if (text.empty()) return;
    detail::InlineRun run;
    run.text = text;
    // The default is copied as it stands now, so a later setDefaultFont leaves this run alone.
    // When it is empty, the run follows font_.
    run.font = appendFont_;
    run.color = appendColor_;
    runs_.push_back(run);
    changed();
}

void AttributedLabel::appendAttributedText(const gfx::AttributedString& text) {
    for (const auto& piece : text.runs()) {
        const auto& attrs = piece.attributes;
        if (attrs.attachment) {
            // An attachment replaces the piece's text and takes the default margin and centre
            // alignment.
            appendImage(attrs.attachment, attrs.attachmentSize);
            continue;
        }
        detail::InlineRun run;
        run.text = detail::substringUtf16(text.string(), piece.range.location, piece.range.length);
        run.font = attrs.font ? attrs.font : appendFont_;
        run.color = attrs.foreground ? attrs.foreground : appendColor_;
        if (!run.text.empty()) runs_.push_back(run);
    }
    changed();
}

void AttributedLabel::appendImage(std::shared_ptr<const gfx::Image> image, Size maxSize,
                                  const EdgeInsets& margin, AttachmentAlignment alignment) {
    if (!image) return;
    Size size = image->size();
    // A maximum with a zero side sets no limit, and an image with a zero side skips the division.
    // The 1.0 keeps small images from growing: 200x100 into 50x50 gives min(1, 0.25, 0.5) = 0.25,
    // so 50x25.
    if (maxSize.width > 0 && maxSize.height > 0 && size.width > 0 && size.height > 0) {
        double scale = std::min({1.0, maxSize.width / size.width, maxSize.height / size.height});
        size = {size.width * scale, size.height * scale};
    }
    detail::InlineRun run;
    run.kind = detail::InlineRun::Kind::Image;
    run.image = std::move(image);
    run.size = size;
    run.margin = margin;
    run.alignment = alignment;
    runs_.push_back(run);
    changed();
}

void AttributedLabel::appendView(const std::shared_ptr<View>& view, const EdgeInsets& margin,
                                 AttachmentAlignment alignment) {
    if (!view) return;
    detail::InlineRun run;
    run.kind = detail::InlineRun::Kind::View;
    run.view = view;
    // The size is read once, here: resizing the view later does not change the room its run asks
    // for.
    run.size = view->frame().size;
    run.margin = margin;
    run.alignment = alignment;
    runs_.push_back(run);
    addSubview(view);
    changed();
}

std::string AttributedLabel::text() const {
    std::string out;
    for (const auto& run : runs_)
        out += run.kind == detail::InlineRun::Kind::Text ? run.text : "\xEF\xBF\xBC";
    return out;
}

std::shared_ptr<View> AttributedLabel::hitTest(Point point, const Event* event) {
    // With interaction off, the base test is bypassed, so its visibility and bounds checks are
    // made here. Children are asked from the last added to the first, so the one in front wins,
    // and the label never returns itself.
    if (isUserInteractionEnabled()) return View::hitTest(point, event);
    if (isHidden() || alpha() < 0.01 || !pointInside(point, event)) return nullptr;
    for (auto it = subviews().rbegin(); it != subviews().rend(); ++it) {
        if (auto hit = (*it)->hitTest(convertPoint(point, it->get()), event)) return hit;
    }
    return nullptr;
}

detail::InlineLayout AttributedLabel::layout(double width) const {
    return detail::layoutInline(runs_, font_, textColor_, width, numberOfLines_, alignment_, lineSpacing_);
}

Size AttributedLabel::sizeThatFits(Size size) const {
    Size fitted = layout(std::max(0.0, size.width)).size;
    // Rounding up keeps a fraction from being lost: a width of 120.2 becomes 121, so text laid out
    // at the returned width still fits.
    return {std::ceil(fitted.width), std::ceil(fitted.height)};
}

Size AttributedLabel::wholeTextSize() const {
    return detail::layoutInline(runs_, font_, textColor_, bounds().width(), 0, alignment_, lineSpacing_).size;
}

void AttributedLabel::layoutSubviews() {
    auto placed = layout(bounds().width());
    for (const auto& attachment : placed.attachments) {
        // Image runs have no view and are left to drawRect.
        const auto& run = runs_[attachment.run];
        if (run.view) run.view->setFrame(attachment.rect);
    }
}

void AttributedLabel::drawRect(const Rect&) {
    auto* context = GraphicsContext::current();
    if (!context || runs_.empty()) return;
    auto placed = layout(bounds().width());
    // The half unit absorbs rounding: at height 40, text ending at 40.4 is drawn and text ending
    // at 40.6 is not.
    for (const auto& text : placed.texts) {
        // Only whole lines are drawn: a line that does not fit the label's height is left out.
        if (text.rect.maxY() > bounds().height() + 0.5) continue;
        gfx::TextStyle style;
        style.font = text.font;
        // Line breaking is already done, so the canvas gets each piece as a single clipped line
        // and must not wrap or shorten it.
        style.lineBreak = gfx::LineBreakMode::Clip;
        style.numberOfLines = 1;
        Rect rect = text.rect;
        rect.size.width += 1;  // room for rounding at the end of the run
        context->canvas().drawText(text.text, rect, style, text.color);
    }
    for (const auto& attachment : placed.attachments) {
        const auto& run = runs_[attachment.run];
        if (run.image) context->canvas().drawImage(*run.image, attachment.rect);
    }
}

}  // namespace kit
