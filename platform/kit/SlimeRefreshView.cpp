/*
 * Turns a pull beyond the top of a scroll view into a refresh: a drop stretches with the pull, and
 * at kBreakDistance a spinner takes its place. scrollViewDidScroll drives the state,
 * scrollViewDidEndDragging widens the top inset to keep the spinner in view, and endRefresh undoes
 * both. Nothing here subscribes to the scroll view, so both events have to be passed in. The view
 * lies within the scrolled content, so its frame is moved on each scroll to stay at the visible
 * top.
 */
#include "kit/SlimeRefreshView.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "gfx/Canvas.h"
#include "kit/ActivityIndicatorView.h"
#include "kit/ScrollView.h"
#include "kit/SlimeRefreshViewDelegate.h"

namespace kit {

namespace {

constexpr double kDefaultHeight = 40;
constexpr double kTopMargin = 4;
// Moving back by up to half a point is not taken as going back.
constexpr double kGoingBackSlack = 0.5;
constexpr int kArcSteps = 16;

// A drop's outline: the upper half of the top circle, then the lower half of the bottom one.
std::vector<Point> dropOutline(Point top, double topRadius, Point bottom, double bottomRadius) {
    std::vector<Point> points;
    for (int i = 0; i <= kArcSteps; ++i) {
        // With y growing downwards, angles from pi to 2 pi run from the left over the top to the
        // right. The second loop goes on from the right under the bottom to the left, so the
        // outline closes without crossing itself.
        double a = std::numbers::pi * (1 + double(i) / kArcSteps);
        points.push_back({top.x + topRadius * std::cos(a), top.y + topRadius * std::sin(a)});
    }
    for (int i = 0; i <= kArcSteps; ++i) {
        double a = std::numbers::pi * double(i) / kArcSteps;
        points.push_back({bottom.x + bottomRadius * std::cos(a), bottom.y + bottomRadius * std::sin(a)});
    }
    return points;
}

}  // namespace

SlimeRefreshView::SlimeRefreshView(const Rect& frame)
    : View(frame),
      spinner_(std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray)),
      restHeight_(frame.height() > 0 ? frame.height() : kDefaultHeight) {
    // Leaves touches to the scroll view beneath.
    setUserInteractionEnabled(false);
    addSubview(spinner_);
}

SlimeRefreshView::~SlimeRefreshView() = default;

ScrollView* SlimeRefreshView::scrollView() const {
    return dynamic_cast<ScrollView*>(superviewPointer());
}

void SlimeRefreshView::didMoveToSuperview() {
    // Lets content too short to scroll be pulled as well.
    if (auto* scroll = scrollView()) scroll->setAlwaysBounceVertical(true);
}

// Positive while the content is pulled beyond the top: with upInset 64, an offset of -100 is a
// pull of 36.
double SlimeRefreshView::pull() const {
    auto* scroll = scrollView();
    return scroll ? -(scroll->contentOffset().y + upInset) : 0;
}

bool SlimeRefreshView::isDropShown() const {
    return !refreshing_ && armed_ && !vanished_ && pull() > 0;
}

double SlimeRefreshView::stretch() const {
    return isDropShown() ? std::min(pull(), kBreakDistance) : 0;
}

// The caller must have checked that there is a scroll view. The height grows with the drop, but
// the spinner is centred in restHeight_, so it does not shift as the drop stretches.
void SlimeRefreshView::follow() {
    auto* scroll = scrollView();
    double height = std::max(restHeight_, kTopMargin + 2 * kDropRadius + stretch());
    setFrame(Rect(0, scroll->contentOffset().y + upInset, scroll->bounds().width(), height));
    Size size = spinner_->bounds().size;
    spinner_->setFrame(
        Rect((bounds().width() - size.width) / 2, (restHeight_ - size.height) / 2, size.width, size.height));
}

void SlimeRefreshView::scrollViewDidScroll() {
    auto* scroll = scrollView();
    if (!scroll) return;
    auto keep = sharedOf(this);
    // Comes before the early returns, so the view keeps its place during a refresh too.
    follow();
    double p = pull();
    // Back at the top, the next pull starts afresh, though a running refresh is not armed again
    // until it ends.
    if (p <= 0) {
        if (!refreshing_) armed_ = true;
        vanished_ = false;
        deepestPull_ = 0;
        return;
    }
    if (refreshing_ || !armed_) return;
    // If the deepest pull was 30, then 29.6 keeps the drop and 29.4 hides it until the pull is
    // back at zero.
    if (dropVanishesWhenGoingBack && p < deepestPull_ - kGoingBackSlack) vanished_ = true;
    deepestPull_ = std::max(deepestPull_, p);
    // Only a finger still dragging can start a refresh; scrolling by code to the same offset does
    // not.
    if (vanished_ || !scroll->isDragging() || p < kBreakDistance) return;
    // Both flags change before the delegate is called, so it may call endRefresh at once, and the
    // same pull cannot start a second refresh.
    refreshing_ = true;
    armed_ = false;
    spinner_->setColor(bodyColor);
    spinner_->startAnimating();
    if (auto d = delegate()) d->slimeRefreshStartRefresh(*this);
}

void SlimeRefreshView::scrollViewDidEndDragging() {
    auto* scroll = scrollView();
    // holding_ keeps a second drag during the refresh from adding the height again.
    if (!scroll || !refreshing_ || holding_) return;
    holding_ = true;
    EdgeInsets inset = scroll->contentInset();
    heldInsetTop_ = inset.top;
    inset.top += restHeight_;
    scroll->setContentInset(inset);
}

void SlimeRefreshView::endRefresh() {
    if (!refreshing_) return;
    auto keep = sharedOf(this);
    refreshing_ = false;
    spinner_->stopAnimating();
    auto* scroll = scrollView();
    if (holding_ && scroll) {
        // Cleared, like refreshing_, before the offset moves, because that move can lead back into
        // scrollViewDidScroll.
        holding_ = false;
        EdgeInsets inset = scroll->contentInset();
        // Restores only the top; the other insets keep their present values.
        inset.top = heldInsetTop_;
        scroll->setContentInset(inset);
        Point offset = scroll->contentOffset();
        // Closes the gap left by the smaller inset: an offset of -40 with the top back at 0 moves
        // to 0.
        if (offset.y < -inset.top) scroll->setContentOffset({offset.x, -inset.top});
    }
    holding_ = false;
    if (pull() <= 0) armed_ = true;
}

void SlimeRefreshView::drawOwnContent(gfx::Canvas& canvas) const {
    if (isDropShown()) drawDrop(canvas);
}

void SlimeRefreshView::drawDrop(gfx::Canvas& canvas) const {
    double length = stretch();
    double progress = length / kBreakDistance;
    // As progress goes from 0 to 1, the top circle shrinks to 75% of its radius and the bottom one
    // towards 25%, but not below 3 points.
    double topRadius = kDropRadius * (1 - 0.25 * progress);
    double bottomRadius = std::max(3.0, kDropRadius * (1 - 0.75 * progress));
    Point top{bounds().width() / 2, kTopMargin + kDropRadius};
    Point bottom{top.x, top.y + length};
    if (shadowBlur > 0) {
        // A soft edge in place of a blur: widening rings of the shadow colour, fainter outwards.
        for (double spread = shadowBlur; spread > 0; spread -= 1) {
            auto ring = dropOutline({top.x, top.y + 1}, topRadius + spread / 2, {bottom.x, bottom.y + 1},
                                    bottomRadius + spread / 2);
            // The filled shapes overlap, largest first, so their shares of the alpha add up
            // towards the middle.
            canvas.fillPolygon(ring, shadowColor.withAlpha(shadowColor.alpha() / (shadowBlur + 1)));
        }
    }
    auto outline = dropOutline(top, topRadius, bottom, bottomRadius);
    canvas.fillPolygon(outline, bodyColor);
    if (lineWidth <= 0) return;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // The modulo joins the last point to the first and closes the outline.
        canvas.strokeLine(outline[i], outline[(i + 1) % outline.size()], skinColor, lineWidth);
    }
}

}  // namespace kit
