#pragma once

#include "kit/RefreshView.h"

namespace kit {

// The pull-up strip below a scroll view's content ("上拉加载更多"), or at the bottom of the
// visible area when the content is shorter. Ending a refresh takes its height off the bottom
// inset and leaves the offset where it is, so the next page's rows show where the strip was and
// the strip can be pulled again at once: there is no end-of-list state.
class RefreshFooterView : public RefreshView {
public:
    RefreshFooterView() = default;

protected:
    Rect placement(const ScrollView& scrollView) const override;
    double pullDistance(const ScrollView& scrollView) const override;
    void holdOpen(ScrollView& scrollView) const override;
    void release(ScrollView& scrollView) const override;
    std::string text(RefreshState state) const override;
};

}  // namespace kit
