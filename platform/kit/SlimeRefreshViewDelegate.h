#pragma once

namespace kit {

class SlimeRefreshView;

class SlimeRefreshViewDelegate {
public:
    virtual ~SlimeRefreshViewDelegate() = default;
    // The drop broke: a refresh starts. The delegate ends it with endRefresh.
    virtual void slimeRefreshStartRefresh(SlimeRefreshView& refreshView) = 0;
};

}  // namespace kit
