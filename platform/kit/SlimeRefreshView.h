#pragma once

#include <memory>

#include "gfx/Color.h"
#include "kit/View.h"

namespace kit {

class ActivityIndicatorView;
class ScrollView;
class SlimeRefreshViewDelegate;

// A drop of slime hanging at the top of its superview's visible area (a scroll view, `upInset`
// points below the top edge) that stretches as the content's top is pulled down past that line
// (a content offset of -upInset) and breaks at kBreakDistance: a refresh starts
// (slimeRefreshStartRefresh) and a spinner shows. The owner feeds it the scroll view's
// did-scroll and did-end-dragging events. Attached to a scroll view, it lets it always bounce
// vertically, so short content can be pulled too.
//
// When the drag ends during a refresh, the view keeps its own height open above the content
// (the scroll view's top inset grows by it); endRefresh gives back the inset the scroll view had
// and brings content pulled past the top back to rest. A new drop only forms once the content
// has been back at rest, so a refresh ended at once (inside the start callback) does not start
// again while the finger stays down. With dropVanishesWhenGoingBack the drop disappears as soon
// as the pull goes back, else it shrinks with it. The view takes no touches.
class SlimeRefreshView : public View {
public:
    explicit SlimeRefreshView(const Rect& frame = Rect());
    ~SlimeRefreshView() override;

    double upInset = 0;
    bool dropVanishesWhenGoingBack = false;
    gfx::Color bodyColor = gfx::Color::gray();
    gfx::Color skinColor = gfx::Color::whiteColor();
    double lineWidth = 1;
    double shadowBlur = 2;
    gfx::Color shadowColor = gfx::Color::white(0, 0.5);

    std::shared_ptr<SlimeRefreshViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<SlimeRefreshViewDelegate>& delegate) { delegate_ = delegate; }

    // Forwarded from the scroll view's delegate.
    void scrollViewDidScroll();
    void scrollViewDidEndDragging();
    void endRefresh();

    bool isRefreshing() const { return refreshing_; }
    bool isDropShown() const;
    // How far the drop is stretched now (0 to kBreakDistance).
    double stretch() const;

    void didMoveToSuperview() override;
    void drawOwnContent(gfx::Canvas& canvas) const override;
    // The drop and its shadow hang below the bounds.
    std::optional<Rect> ownInkBounds() const override { return std::nullopt; }

    static constexpr double kBreakDistance = 60;
    static constexpr double kDropRadius = 14;

private:
    ScrollView* scrollView() const;
    // How far the content's top is pulled below the line (negative while scrolled into it).
    double pull() const;
    void follow();
    void drawDrop(gfx::Canvas& canvas) const;

    std::weak_ptr<SlimeRefreshViewDelegate> delegate_;
    std::shared_ptr<ActivityIndicatorView> spinner_;
    double restHeight_;
    double deepestPull_ = 0;
    double heldInsetTop_ = 0;
    bool armed_ = true;
    bool vanished_ = false;
    bool refreshing_ = false;
    bool holding_ = false;
};

}  // namespace kit
