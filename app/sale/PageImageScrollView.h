#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ScrollViewDelegate.h"
#include "kit/View.h"
#include "sys/RunLoop.h"

namespace kit {
class PageControl;
class ScrollView;
class TapGestureRecognizer;
}  // namespace kit

namespace ravo {

// A banner of remote images, one page each, that advances every 5 s and wraps round both ways
// (the strip holds a copy of the last image before the first and of the first after the last).
// A tap reports the current page. Each banner keeps its own image count; its timer runs only
// while the banner is in a window, and a banner made without images builds its strip on the
// first reload that brings some.
class PageImageScrollView : public kit::View, public kit::ScrollViewDelegate {
public:
    using TapImage = std::function<void(long page)>;

    explicit PageImageScrollView(const kit::Rect& frame = kit::Rect()) : kit::View(frame) {}
    static std::shared_ptr<PageImageScrollView> initWithImages(const std::vector<std::string>& images,
                                                               const kit::Rect& frame, TapImage tap);

    TapImage tapImage;
    sys::Timer timer;
    std::shared_ptr<kit::PageControl> pageControll;
    std::shared_ptr<kit::ScrollView> scrollView;
    long imageCount = 0;

    void addImageView(const std::vector<std::string>& images);
    void reloadRavoPageScrollView(const std::vector<std::string>& images);
    void pageControlPageChanged();
    void scrollViewScrollToNextPage();
    void tapImageAction();

    void scrollViewWillBeginDragging(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;
    void didMoveToWindow() override;

    static constexpr double kInterval = 5;
    static constexpr long kImageTag = 404;

private:
    void buildStrip();
    void startTimer();
    void scrollToPage(double page, bool animated);
    // The content page nearest the offset, a half page going to the higher one.
    long pageUnderView() const;

    std::shared_ptr<kit::TapGestureRecognizer> tap_;
};

}  // namespace ravo
