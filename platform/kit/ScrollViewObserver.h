#pragma once

namespace kit {

class ScrollView;

// Follows a scroll view besides its delegate (pull-to-refresh views attached to a table whose
// delegate is the screen). Called after the delegate.
class ScrollViewObserver {
public:
    virtual ~ScrollViewObserver() = default;
    virtual void scrollViewDidScroll(ScrollView& scrollView) {}
    virtual void scrollViewDidChangeContentSize(ScrollView& scrollView) {}
    // Before the content settles, so an observer may change the insets it settles within.
    virtual void scrollViewDidEndDragging(ScrollView& scrollView) {}
};

}  // namespace kit
