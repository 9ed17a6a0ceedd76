#pragma once

#include "kit/RefreshView.h"

namespace kit {

// The pull-down strip above a scroll view's content ("下拉刷新"). Ending a refresh takes its
// height off the top inset and brings content pulled past the top back to rest.
class RefreshHeaderView : public RefreshView {
public:
    RefreshHeaderView() = default;

protected:
    Rect placement(const ScrollView& scrollView) const override;
    double pullDistance(const ScrollView& scrollView) const override;
    void holdOpen(ScrollView& scrollView) const override;
    void release(ScrollView& scrollView) const override;
    std::string text(RefreshState state) const override;
};

}  // namespace kit
