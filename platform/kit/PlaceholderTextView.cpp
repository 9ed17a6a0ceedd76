/*
 * Adds a hint to a text view, drawn over its normal contents only while there is no text. Changing
 * the hint or its color requests a redraw.
 */
#include "kit/PlaceholderTextView.h"

#include <algorithm>

#include "gfx/Canvas.h"
#include "kit/GraphicsContext.h"

namespace kit {

void PlaceholderTextView::setPlaceholder(const std::string& placeholder) {
    placeholder_ = placeholder;
    setNeedsDisplay();
}

void PlaceholderTextView::setPlaceholderColor(const gfx::Color& color) {
    placeholderColor_ = color;
    setNeedsDisplay();
}

void PlaceholderTextView::drawContents(const Rect& bounds) {
    TextView::drawContents(bounds);
    auto* context = GraphicsContext::current();
    if (!context || hasText() || placeholder_.empty()) return;
    const auto& inset = textContainerInset();
    // Insets and line padding come off both sides; the max keeps the box from going negative in a
    // very small view.
    Rect box(inset.left + kLinePadding, inset.top,
             std::max(0.0, bounds.width() - inset.left - inset.right - 2 * kLinePadding),
             std::max(0.0, bounds.height() - inset.top - inset.bottom));
    context->canvas().drawText(placeholder_, box, style(), placeholderColor_);
}

}  // namespace kit
