#pragma once

#include <memory>
#include <vector>

#include "kit/View.h"
#include "sys/RunLoop.h"

namespace kit {

class CarouselViewDelegate;
class ImageView;
class PageControl;
class ScrollView;

enum class CarouselPageControlPosition { Bottom, Top };

// A paging strip of pictures filling the view, one image view per item (aspect fill, clipped),
// with a page control across the full width at the bottom (or top).
//
// It shows nothing until reloadData, which asks the delegate for the count and to load each
// item into its image view. With an auto-scroll interval (whole seconds, 0 for none) it moves on
// to the next item every interval on the clock, from the last back to the first; a drag holds
// the timer until the strip comes to rest, then the interval starts again. A tap reports the
// item shown; a user's choice on the page control shows that item.
class CarouselView : public View {
public:
    explicit CarouselView(const Rect& frame = Rect());
    ~CarouselView() override;

    std::shared_ptr<CarouselViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<CarouselViewDelegate>& delegate) { delegate_ = delegate; }

    int autoScrollInterval() const { return interval_; }
    void setAutoScrollInterval(int seconds);
    CarouselPageControlPosition pageControlPosition() const { return pageControlPosition_; }
    void setPageControlPosition(CarouselPageControlPosition position);
    bool isPageControlHidden() const;
    void setPageControlHidden(bool hidden);
    const std::shared_ptr<PageControl>& pageControl() const { return pageControl_; }

    void reloadData();
    int numberOfItems() const { return static_cast<int>(imageViews_.size()); }
    int currentIndex() const { return current_; }
    void scrollToIndex(int index, bool animated);
    std::shared_ptr<ImageView> imageViewAtIndex(int index) const;

    void layoutSubviews() override;

    static constexpr double kPageControlHeight = 30;

private:
    class Pager;

    void restartTimer();
    void advance();
    void pageSettled();
    void tapped();

    std::weak_ptr<CarouselViewDelegate> delegate_;
    std::shared_ptr<Pager> pager_;
    std::shared_ptr<ScrollView> scroll_;
    std::shared_ptr<PageControl> pageControl_;
    std::vector<std::shared_ptr<ImageView>> imageViews_;
    CarouselPageControlPosition pageControlPosition_ = CarouselPageControlPosition::Bottom;
    sys::Timer timer_;
    int interval_ = 0;
    int current_ = 0;
};

}  // namespace kit
