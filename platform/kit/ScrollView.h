#pragma once

#include <memory>
#include <vector>

#include "kit/View.h"

namespace kit {

class PanGestureRecognizer;
class ScrollViewDelegate;
class ScrollViewObserver;

// A view whose bounds origin is the content offset. Every change of the offset reaches the
// delegate's scrollViewDidScroll.
//
// Dragging (a pan of 10 points along an axis the content can scroll, or bounce, on) moves the
// content with the finger, half as fast beyond the edges when bouncing. On release the delegate
// hears didEndDragging; then the content settles: back inside its edges, or for paging onto
// the nearest page boundary (one page on from the start for a drag of more than 50 points). A
// settle (and for paging any drag that moved) "decelerates": the offset takes its final value
// at once and didEndDecelerating follows 0.3 s later on the clock. There is no momentum.
//
// Decision: an animated setContentOffset sets the offset at once (didScroll is called with the
// final offset before it returns) and didEndScrollingAnimation follows after 0.3 s. The same
// holds for animated zooms, whose didEndZooming comes after 0.3 s.
class ScrollView : public View {
public:
    explicit ScrollView(const Rect& frame = Rect());
    ~ScrollView() override;

    const Size& contentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& size);
    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point offset, bool animated = false);
    const EdgeInsets& contentInset() const { return contentInset_; }
    void setContentInset(const EdgeInsets& insets);
    const EdgeInsets& scrollIndicatorInsets() const { return indicatorInsets_; }
    void setScrollIndicatorInsets(const EdgeInsets& insets) { indicatorInsets_ = insets; }

    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool paging) { pagingEnabled_ = paging; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool bounce) { alwaysBounceHorizontal_ = bounce; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontal_ = shows; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVertical_ = shows; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool scrolls) { scrollsToTop_ = scrolls; }

    // Zooming: the delegate's zooming view is scaled and the content size follows it.
    double minimumZoomScale() const { return minimumZoomScale_; }
    void setMinimumZoomScale(double scale) { minimumZoomScale_ = scale; }
    double maximumZoomScale() const { return maximumZoomScale_; }
    void setMaximumZoomScale(double scale) { maximumZoomScale_ = scale; }
    double zoomScale() const { return zoomScale_; }
    void setZoomScale(double scale, bool animated = false);
    void zoomToRect(const Rect& rect, bool animated);

    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    bool isTracking() const { return dragging_; }

    // Scrolls the least distance that shows `rect` (content coordinates), within the edges.
    void scrollRectToVisible(const Rect& rect, bool animated);
    // A mouse wheel: moves the content within its edges, without dragging callbacks.
    void scrollByWheel(Point delta);

    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<ScrollViewDelegate>& delegate) { delegate_ = delegate; }
    const std::shared_ptr<PanGestureRecognizer>& panGestureRecognizer() const { return pan_; }
    // Observers besides the delegate, held weakly (pull-to-refresh views).
    void addObserver(const std::weak_ptr<ScrollViewObserver>& observer);

    // The offsets the content can rest at.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;
    // The offset nearest `offset` that the content can rest at.
    Point clamped(Point offset) const;
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;

    static constexpr double kSettleDuration = 0.3;

protected:
    void boundsOriginChanged() override;

private:
    friend class ScrollPanRecognizer;
    void handlePan();
    Point settledOffset() const;
    void notifyObservers(void (ScrollViewObserver::*event)(ScrollView&));

    Size contentSize_;
    EdgeInsets contentInset_;
    EdgeInsets indicatorInsets_;
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool scrollEnabled_ = true;
    bool showsHorizontal_ = true;
    bool showsVertical_ = true;
    bool scrollsToTop_ = true;
    double minimumZoomScale_ = 1;
    double maximumZoomScale_ = 1;
    double zoomScale_ = 1;
    bool dragging_ = false;
    bool decelerating_ = false;
    Point dragStart_;
    std::weak_ptr<ScrollViewDelegate> delegate_;
    std::shared_ptr<PanGestureRecognizer> pan_;
    std::vector<std::weak_ptr<ScrollViewObserver>> observers_;
};

}  // namespace kit
