#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/ScrollViewObserver.h"
#include "kit/View.h"

namespace kit {

class ActivityIndicatorView;
class Label;
class ScrollView;

enum class RefreshState { Normal, Pulling, Refreshing };

// Base of the pull-to-refresh views a scroll view (a table) carries: a strip along one end of
// its content showing what a release would do, following the scroll view as an observer, so the
// scroll view's delegate stays the screen's.
//
// Attaching starts nothing. A drag that pulls the content more than the strip's height past its
// end turns the state to Pulling; releasing it there starts refreshing: the strip stays in view
// (its height is added to that end's content inset) and `beginRefreshingBlock` is called with
// this view. `endRefreshing` ends it (see the subclasses for the offset). A hidden view reacts
// to no pull, and a refreshing one to no other pull. Several views on several scroll views live
// side by side.
class RefreshView : public View, public ScrollViewObserver {
public:
    using BeginRefreshing = std::function<void(RefreshView& refreshView)>;

    // Called when a pull starts refreshing; a block that needs its owner captures a weak pointer.
    BeginRefreshing beginRefreshingBlock;

    // Becomes a subview of `scrollView` and follows it (a previous scroll view is left).
    void setScrollView(const std::shared_ptr<ScrollView>& scrollView);
    std::shared_ptr<ScrollView> scrollView() const { return scrollView_.lock(); }

    RefreshState state() const { return state_; }
    bool isRefreshing() const { return state_ == RefreshState::Refreshing; }
    void endRefreshing();

    // The text shown now.
    std::string currentText() const;

    void scrollViewDidScroll(ScrollView& scrollView) override;
    void scrollViewDidChangeContentSize(ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ScrollView& scrollView) override;
    void layoutSubviews() override;

    static constexpr double kHeight = 54;

protected:
    RefreshView();

    // Where the strip lies in the scroll view's content.
    virtual Rect placement(const ScrollView& scrollView) const = 0;
    // How far the content is pulled past the strip's end of the content (0 at rest).
    virtual double pullDistance(const ScrollView& scrollView) const = 0;
    // Makes room for the strip while refreshing, and takes it back.
    virtual void holdOpen(ScrollView& scrollView) const = 0;
    virtual void release(ScrollView& scrollView) const = 0;
    virtual std::string text(RefreshState state) const = 0;

private:
    bool follows(const ScrollView& scrollView) const;
    void setState(RefreshState state);
    void place(const ScrollView& scrollView);

    std::weak_ptr<ScrollView> scrollView_;
    RefreshState state_ = RefreshState::Normal;
    std::shared_ptr<Label> label_;
    std::shared_ptr<ActivityIndicatorView> spinner_;
};

}  // namespace kit
