/*
 * Supplies the geometry, inset changes and wording of a strip at the bottom end of a scroll view's
 * content, for the base class to call. holdOpen adds the strip's height to the bottom inset and
 * release subtracts the same amount, so the two have to run in pairs.
 */
#include "kit/RefreshFooterView.h"

#include <algorithm>

#include "kit/ScrollView.h"

namespace kit {

namespace {

// The scroll view's bottom inset without the strip's share while it is held open.
double restingBottomInset(const ScrollView& scrollView, bool refreshing) {
    return scrollView.contentInset().bottom - (refreshing ? RefreshView::kHeight : 0);
}

}  // namespace

Rect RefreshFooterView::placement(const ScrollView& scrollView) const {
    const EdgeInsets& inset = scrollView.contentInset();
    double visible =
        scrollView.bounds().height() - inset.top - restingBottomInset(scrollView, isRefreshing());
    // Short content leaves the strip at the bottom of the visible area: with a height of 600, a
    // top inset of 64 and no resting bottom inset, visible is 536, so content 300 high puts the
    // strip at 536.
    double y = std::max(scrollView.contentSize().height, visible);
    return Rect(0, y, scrollView.bounds().width(), kHeight);
}

double RefreshFooterView::pullDistance(const ScrollView& scrollView) const {
    return scrollView.contentOffset().y - scrollView.maximumContentOffset().y;
}

void RefreshFooterView::holdOpen(ScrollView& scrollView) const {
    EdgeInsets inset = scrollView.contentInset();
    inset.bottom += kHeight;
    scrollView.setContentInset(inset);
}

void RefreshFooterView::release(ScrollView& scrollView) const {
    EdgeInsets inset = scrollView.contentInset();
    inset.bottom -= kHeight;
    scrollView.setContentInset(inset);
}

std::string RefreshFooterView::text(RefreshState state) const {
    switch (state) {
        case RefreshState::Normal:
            return "上拉加载更多";
        case RefreshState::Pulling:
            return "松开加载更多";
        case RefreshState::Refreshing:
            return "正在加载…";
    }
    return {};
}

}  // namespace kit
