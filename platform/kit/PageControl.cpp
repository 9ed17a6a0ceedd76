/*
 * Draws a centred row of dots and turns taps into page changes. Drawing and tap handling share
 * rectForDot, so a tap is judged against the dot as drawn. The setters keep the current page in
 * range and ask for a redraw.
 */
#include "kit/PageControl.h"

#include <algorithm>

#include "gfx/Canvas.h"
#include "kit/Touch.h"

namespace kit {

PageControl::PageControl(const Rect& frame) : Control(frame) {}

void PageControl::setNumberOfPages(int pages) {
    pages_ = std::max(0, pages);
    // Going from 5 pages to 3 moves current page 4 to 2; without pages the range is 0 to 0.
    current_ = std::clamp(current_, 0, std::max(0, pages_ - 1));
    setNeedsDisplay();
}

void PageControl::setCurrentPage(int page) {
    current_ = std::clamp(page, 0, std::max(0, pages_ - 1));
    setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool hides) {
    hidesForSinglePage_ = hides;
    setNeedsDisplay();
}

void PageControl::setPageIndicatorTintColor(const std::optional<gfx::Color>& color) {
    dotColor_ = color;
    setNeedsDisplay();
}

void PageControl::setCurrentPageIndicatorTintColor(const std::optional<gfx::Color>& color) {
    currentDotColor_ = color;
    setNeedsDisplay();
}

Size PageControl::sizeForNumberOfPages(int pages) {
    pages = std::max(0, pages);
    // Three pages take 3 * 7 + 2 * 9 = 39 points. Zero is handled apart, as the formula would give
    // -9.
    double width = pages ? pages * kDotDiameter + (pages - 1) * kDotSpacing : 0;
    return {width, kHeight};
}

Rect PageControl::rectForDot(int page) const {
    double width = sizeForNumberOfPages(pages_).width;
    // In bounds 100 wide, three dots start at (100 - 39) / 2 = 30.5, then 46.5 and 62.5.
    double x = (bounds().width() - width) / 2 + page * (kDotDiameter + kDotSpacing);
    return Rect(x, (bounds().height() - kDotDiameter) / 2, kDotDiameter, kDotDiameter);
}

Size PageControl::sizeThatFits(Size) const {
    return sizeForNumberOfPages(pages_);
}

void PageControl::touchesEnded(const TouchSet& touches, const Event& event) {
    // Keeps the control alive if an action releases its last other owner.
    auto keep = sharedOf(this);
    Control::touchesEnded(touches, event);
    if (touches.empty() || pages_ < 2) return;
    Point location = touches.front()->locationInView(this);
    if (!bounds().contains(location)) return;
    // A tap exactly on the current dot's middle goes forward. At either end the clamp gives the
    // same page, so nothing is sent.
    int page = std::clamp(current_ + (location.x < rectForDot(current_).midX() ? -1 : 1), 0, pages_ - 1);
    if (page == current_) return;
    setCurrentPage(page);
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void PageControl::drawOwnContent(gfx::Canvas& canvas) const {
    if (hidesForSinglePage_ && pages_ == 1) return;
    for (int page = 0; page < pages_; ++page) {
        canvas.fillEllipse(rectForDot(page),
                           page == current_ ? currentPageIndicatorTintColor() : pageIndicatorTintColor());
    }
}

}  // namespace kit
