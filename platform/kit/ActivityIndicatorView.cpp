/*
 * Draws a ring of twelve spokes and ties the view's hidden state to whether it is animating. The
 * style decides the size and, while no colour has been set, the colour too. Starting and stopping
 * change a flag and the visibility; the drawing reads the bounds and colour afresh each time.
 */
#include "kit/ActivityIndicatorView.h"

#include <cmath>
#include <numbers>

#include "gfx/Canvas.h"

namespace kit {

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style) : style_(style) {
    setUserInteractionEnabled(false);
    setFrame(Rect({0, 0}, sizeThatFits({})));
    setHidden(true);
}

void ActivityIndicatorView::setStyle(ActivityIndicatorViewStyle style) {
    style_ = style;
}

void ActivityIndicatorView::startAnimating() {
    animating_ = true;
    setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    // Applies at once to a stopped spinner; a running one stays visible until stopAnimating reads
    // the flag.
    if (!animating_) setHidden(hides);
}

gfx::Color ActivityIndicatorView::color() const {
    if (color_) return *color_;
    return style_ == ActivityIndicatorViewStyle::Gray ? gfx::Color::gray() : gfx::Color::whiteColor();
}

Size ActivityIndicatorView::sizeThatFits(Size) const {
    return style_ == ActivityIndicatorViewStyle::WhiteLarge ? Size{37, 37} : Size{20, 20};
}

void ActivityIndicatorView::drawOwnContent(gfx::Canvas& canvas) const {
    double cx = bounds().width() / 2, cy = bounds().height() / 2;
    double outer = std::min(cx, cy), inner = outer * 0.5;
    double width = std::max(1.0, outer / 5);
    for (int i = 0; i < 12; ++i) {
        double angle = i * std::numbers::pi / 6;
        double s = std::sin(angle), c = std::cos(angle);
        // Opacity climbs from 0.25 at spoke 0 to 1 at spoke 11. In a 20 x 20 view the spokes run
        // from 5 to 10 points off the centre, 2 points wide.
        canvas.strokeLine({cx + c * inner, cy + s * inner}, {cx + c * outer, cy + s * outer},
                          color().withAlpha(0.25 + 0.75 * i / 11.0), width);
    }
}

}  // namespace kit
