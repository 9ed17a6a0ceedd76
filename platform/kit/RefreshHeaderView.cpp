/*
 * Supplies the geometry, inset changes and wording of a strip that lies just above the content's
 * origin, for the base class to call.
 */
#include "kit/RefreshHeaderView.h"

#include "kit/ScrollView.h"

namespace kit {

Rect RefreshHeaderView::placement(const ScrollView& scrollView) const {
    return Rect(0, -kHeight, scrollView.bounds().width(), kHeight);
}

double RefreshHeaderView::pullDistance(const ScrollView& scrollView) const {
    // At rest the offset is minus the top inset, which gives 0; with an inset of 64, an offset of
    // -130 is a pull of 66.
    return -(scrollView.contentOffset().y + scrollView.contentInset().top);
}

void RefreshHeaderView::holdOpen(ScrollView& scrollView) const {
    EdgeInsets inset = scrollView.contentInset();
    inset.top += kHeight;
    scrollView.setContentInset(inset);
}

void RefreshHeaderView::release(ScrollView& scrollView) const {
    EdgeInsets inset = scrollView.contentInset();
    inset.top -= kHeight;
    scrollView.setContentInset(inset);
    Point offset = scrollView.contentOffset();
    // Content scrolled further down keeps its place.
    if (offset.y < -inset.top) scrollView.setContentOffset({offset.x, -inset.top});
}

std::string RefreshHeaderView::text(RefreshState state) const {
    switch (state) {
        case RefreshState::Normal:
            return "下拉刷新";
        case RefreshState::Pulling:
            return "松开刷新";
        case RefreshState::Refreshing:
            return "正在刷新…";
    }
    return {};
}

}  // namespace kit
