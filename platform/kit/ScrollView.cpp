/*
 * Moves content by shifting the view's bounds origin, and tells the delegate and observers about
 * it. Pans, wheel steps and scrolling by code all end in setContentOffset, and the changed origin
 * comes back through boundsOriginChanged, which sends didScroll. The resting limits are computed
 * on demand from content size, insets and bounds, so a change to any of them counts from the next
 * move. Callbacks may change or release the view, so methods that go on after one hold a strong
 * reference and read the state again. Completion callbacks are posted to the main run loop and
 * hold the view weakly.
 */
#include "kit/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "kit/PanGestureRecognizer.h"
#include "kit/ScrollViewDelegate.h"
#include "kit/ScrollViewObserver.h"
#include "sys/RunLoop.h"

namespace kit {

namespace {
// Exceeded strictly: a drag of exactly 50 points does not turn the page by itself.
constexpr double kPageFlickDistance = 50;
constexpr double kRubberBand = 0.5;
}  // namespace

// The scroll view's own pan: it begins only along an axis the content can move on.
class ScrollPanRecognizer : public PanGestureRecognizer {
public:
    ScrollPanRecognizer() {
        // Finds the scroll view through the recognizer instead of capturing it, because the view
        // owns the recognizer and a strong capture would form a cycle.
        addTarget([](GestureRecognizer& r) {
            if (auto scroll = std::dynamic_pointer_cast<ScrollView>(r.view())) scroll->handlePan();
        });
    }

protected:
    bool shouldBeginWithTranslation(Point t) const override {
        auto scroll = std::dynamic_pointer_cast<ScrollView>(view());
        if (!scroll || !scroll->isScrollEnabled()) return false;
        // The larger movement picks the axis to test, and a tie counts as vertical.
        return std::abs(t.x) > std::abs(t.y) ? scroll->canScrollHorizontally() : scroll->canScrollVertically();
    }
};

ScrollView::ScrollView(const Rect& frame) : View(frame), pan_(std::make_shared<ScrollPanRecognizer>()) {
    setClipsToBounds(true);
    addGestureRecognizer(pan_);
}

ScrollView::~ScrollView() = default;

void ScrollView::setContentSize(const Size& size) {
    contentSize_ = size;
    notifyObservers(&ScrollViewObserver::scrollViewDidChangeContentSize);
}

void ScrollView::addObserver(const std::weak_ptr<ScrollViewObserver>& observer) {
    observers_.push_back(observer);
}

void ScrollView::notifyObservers(void (ScrollViewObserver::*event)(ScrollView&)) {
    std::erase_if(observers_, [](const auto& o) { return o.expired(); });
    // Iterates over a copy, because a callback may add an observer and so reallocate the vector.
    auto observers = observers_;
    for (auto& weak : observers) {
        if (auto observer = weak.lock()) (observer.get()->*event)(*this);
    }
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    setBounds(Rect(offset, bounds().size));
    if (!animated) return;
    std::weak_ptr<ScrollView> weak = sharedOf(this);
    // Each animated call posts its own callback, even when the offset was already the requested
    // one.
    sys::RunLoop::main().postAfter(kSettleDuration, [weak] {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate()) d->scrollViewDidEndScrollingAnimation(*self);
    });
}

// Changes only the limits; the offset stays until something scrolls or settles the content.
void ScrollView::setContentInset(const EdgeInsets& insets) {
    contentInset_ = insets;
    setNeedsLayout();
}

void ScrollView::boundsOriginChanged() {
    setNeedsLayout();
    // The delegate may drop the last outside reference to the view, which the observers are still
    // to receive.
    auto keep = sharedOf(this);
    if (auto d = delegate()) d->scrollViewDidScroll(*this);
    notifyObservers(&ScrollViewObserver::scrollViewDidScroll);
}

Point ScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

// Never less than the minimum, so content shorter than the view has one resting place and
// clamped() gets a valid range. With content 300 high, a view of 480 and a top inset of 20, the
// minimum is -20 and the maximum is max(-20, -180) = -20.
Point ScrollView::maximumContentOffset() const {
    Point min = minimumContentOffset();
    return {std::max(min.x, contentSize_.width + contentInset_.right - bounds().width()),
            std::max(min.y, contentSize_.height + contentInset_.bottom - bounds().height())};
}

bool ScrollView::canScrollHorizontally() const {
    return alwaysBounceHorizontal_ || maximumContentOffset().x > minimumContentOffset().x;
}

bool ScrollView::canScrollVertically() const {
    return alwaysBounceVertical_ || maximumContentOffset().y > minimumContentOffset().y;
}

Point ScrollView::clamped(Point p) const {
    Point min = minimumContentOffset(), max = maximumContentOffset();
    return {std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y)};
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
    Point offset = contentOffset();
    Size size = bounds().size;
    // A range that starts before the visible part, or is longer than it, is aligned at its start;
    // one that ends beyond it is aligned at its end. At position 100 with extent 200, the range
    // 350 to 400 ends past 300, so the result is 400 - 200 = 200.
    auto axis = [](double pos, double extent, double lo, double hi) {
        if (lo < pos || extent < hi - lo) return lo;
        if (hi > pos + extent) return hi - extent;
        return pos;
    };
    Point target = clamped({axis(offset.x, size.width, rect.minX(), rect.maxX()),
                            axis(offset.y, size.height, rect.minY(), rect.maxY())});
    // When the rectangle already shows, no callback is sent, not even the end of an animation.
    if (target != offset) setContentOffset(target, animated);
}

void ScrollView::scrollByWheel(Point delta) {
    if (!scrollEnabled_) return;
    Point target = clamped({contentOffset().x + delta.x, contentOffset().y + delta.y});
    if (target != contentOffset()) setContentOffset(target);
}

// Gives the resting offset for the current position. With pages 320 wide and a drag from 0,
// release at 60 rounds to page 0, but 60 exceeds 50, so it goes on to 320. Release at 200 already
// rounds to page 1 and gets no extra page.
Point ScrollView::settledOffset() const {
    Point offset = contentOffset();
    if (!pagingEnabled_) return clamped(offset);
    auto page = [&](double pos, double start, double size, double contentExtent) {
        if (size <= 0) return pos;
        double startPage = std::round(start / size);
        double p = std::round(pos / size);
        if (p == startPage && std::abs(pos - start) > kPageFlickDistance) p += pos > start ? 1 : -1;
        // A partly filled last page counts: content 700 wide on pages of 320 has last page 2, at
        // 640. Without insets the outer clamp then brings that back to 700 - 320 = 380.
        double last = std::max(0.0, std::ceil(contentExtent / size) - 1);
        return std::clamp(p, 0.0, last) * size;
    };
    return clamped({page(offset.x, dragStart_.x, bounds().width(), contentSize_.width),
                    page(offset.y, dragStart_.y, bounds().height(), contentSize_.height)});
}

// Runs for each state change of the pan: Began records the start and goes on to move the content,
// Changed moves it, and Ended or Cancelled settles it.
void ScrollView::handlePan() {
    auto keep = sharedOf(this);
    auto state = pan_->state();
    if (state == GestureRecognizerState::Began) {
        dragging_ = true;
        dragStart_ = contentOffset();
        if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
    }
    if (state == GestureRecognizerState::Began || state == GestureRecognizerState::Changed) {
        Point t = pan_->translationInView(nullptr);
        Point min = minimumContentOffset(), max = maximumContentOffset();
        // Works from the offset at the start of the drag and the translation, not from the last
        // offset, so the halving beyond an edge does not build up from event to event. With start
        // 0, lower limit 0 and a pull of 40, the target -40 becomes -20, or 0 without bouncing.
        auto follow = [&](double start, double delta, double lo, double hi, bool scrollable, bool bounce) {
            if (!scrollable) return start;
            double target = start - delta;
            if (target < lo) return bounce ? lo + (target - lo) * kRubberBand : lo;
            if (target > hi) return bounce ? hi + (target - hi) * kRubberBand : hi;
            return target;
        };
        setContentOffset({follow(dragStart_.x, t.x, min.x, max.x, canScrollHorizontally(), bounces_),
                          follow(dragStart_.y, t.y, min.y, max.y, canScrollVertically(), bounces_)});
        return;
    }
    if (state != GestureRecognizerState::Ended && state != GestureRecognizerState::Cancelled) return;
    dragging_ = false;
    bool moved = contentOffset() != dragStart_;
    // A paged drag that moved counts as decelerating even if it was released exactly on a
    // boundary, so the delegate still gets the end callback.
    bool decelerate = settledOffset() != contentOffset() || (pagingEnabled_ && moved);
    if (auto d = delegate()) d->scrollViewDidEndDragging(*this, decelerate);
    notifyObservers(&ScrollViewObserver::scrollViewDidEndDragging);
    Point target = settledOffset();  // the delegate may have changed the insets
    // Changed insets can call for a settle that was not announced in `decelerate`; that one runs
    // too.
    if (!decelerate && target == contentOffset()) return;
    decelerating_ = true;
    if (auto d = delegate()) d->scrollViewWillBeginDecelerating(*this);
    setContentOffset(target);
    std::weak_ptr<ScrollView> weak = keep;
    sys::RunLoop::main().postAfter(kSettleDuration, [weak] {
        auto self = weak.lock();
        // Pending settles share one flag, so the first timer to fire ends them and later ones do
        // nothing.
        if (!self || !self->decelerating_) return;
        self->decelerating_ = false;
        if (auto d = self->delegate()) d->scrollViewDidEndDecelerating(*self);
    });
}

void ScrollView::setZoomScale(double scale, bool animated) {
    // The upper bound is raised to the minimum if it lies below it, as std::clamp needs an ordered
    // range.
    scale = std::clamp(scale, minimumZoomScale_, std::max(minimumZoomScale_, maximumZoomScale_));
    auto d = delegate();
    auto zoomView = d ? d->viewForZoomingInScrollView(*this) : nullptr;
    // Without a view to zoom, the stored scale stays as it was.
    if (!zoomView) return;
    zoomScale_ = scale;
    Size size = zoomView->bounds().size;
    // The scale is absolute: the size is taken from the bounds and the transform is replaced, so
    // repeated calls do not multiply. A 200 by 100 view at scale 2 gives content of 400 by 200 and
    // a centre of (200, 100).
    zoomView->setTransform(AffineTransform::scale(scale, scale));
    Size scaled{size.width * scale, size.height * scale};
    zoomView->setCenter({scaled.width / 2, scaled.height / 2});
    setContentSize(scaled);
    d->scrollViewDidZoom(*this);
    if (!animated) return;
    std::weak_ptr<ScrollView> weak = sharedOf(this);
    std::weak_ptr<View> weakView = zoomView;
    sys::RunLoop::main().postAfter(kSettleDuration, [weak, weakView] {
        auto self = weak.lock();
        auto view = weakView.lock();
        if (!self) return;
        // The zoomed view is held weakly, so the delegate gets null if it has gone, and the scale
        // is the one in force when the timer fires.
        if (auto del = self->delegate()) del->scrollViewDidEndZooming(*self, view.get(), self->zoomScale_);
    });
}

void ScrollView::zoomToRect(const Rect& rect, bool animated) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    // The rectangle is in the zooming view's own (unscaled) coordinates.
    setZoomScale(std::min(bounds().width() / rect.width(), bounds().height() / rect.height()), animated);
    // Uses the scale after clamping, not the requested ratio: if 3.2 was limited to 2, a rectangle
    // at (50, 50) leads to (100, 100) before the edges are applied.
    setContentOffset(clamped({rect.x() * zoomScale_, rect.y() * zoomScale_}));
}

}  // namespace kit
