/*
 * Shows one image per page in a paging scroll strip, with page dots and an optional timer that
 * moves on. The page index current_ links them: a drag, a dot, a call to scrollToIndex and a timer
 * tick each update it and the dots. reloadData creates the image views, lays them out and then has
 * the delegate fill them. A drag stops the timer, and it starts again once the strip has settled
 * on a page.
 */
#include "kit/CarouselView.h"

#include <algorithm>
#include <cmath>

#include "kit/CarouselViewDelegate.h"
#include "kit/ImageView.h"
#include "kit/PageControl.h"
#include "kit/ScrollView.h"
#include "kit/ScrollViewDelegate.h"
#include "kit/TapGestureRecognizer.h"

namespace kit {

// Follows the strip's scrolling for the carousel.
class CarouselView::Pager : public ScrollViewDelegate {
public:
    // The pager keeps a plain reference to the carousel that creates it, so it must not be called
    // once that carousel is gone.
    explicit Pager(CarouselView& owner) : owner_(owner) {}

    // Stopping the timer keeps a tick from moving the strip under the finger; pageSettled starts
    // it again.
    void scrollViewWillBeginDragging(ScrollView&) override { owner_.timer_.invalidate(); }
    void scrollViewDidEndDragging(ScrollView&, bool willDecelerate) override {
        // If the strip is still gliding, its offset is not final, so the page is read when the
        // glide ends.
        if (!willDecelerate) owner_.pageSettled();
    }
    void scrollViewDidEndDecelerating(ScrollView&) override { owner_.pageSettled(); }

private:
    CarouselView& owner_;
};

CarouselView::CarouselView(const Rect& frame)
    : View(frame),
      pager_(std::make_shared<Pager>(*this)),
      scroll_(std::make_shared<ScrollView>(Rect(Point(), frame.size))),
      pageControl_(std::make_shared<PageControl>()) {
    setClipsToBounds(true);
    scroll_->setPagingEnabled(true);
    scroll_->setBounces(false);
    scroll_->setShowsHorizontalScrollIndicator(false);
    scroll_->setShowsVerticalScrollIndicator(false);
    scroll_->setDelegate(pager_);
    // The carousel is found through the view tree at the time of the tap. Capturing a shared
    // pointer is not possible in a constructor, and one held by its own child would keep the
    // carousel alive.
    scroll_->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([](GestureRecognizer& r) {
        auto strip = r.view();
        if (auto carousel = std::dynamic_pointer_cast<CarouselView>(strip ? strip->superview() : nullptr))
            carousel->tapped();
    }));
    addSubview(scroll_);
    pageControl_->addTarget(ControlEvent::ValueChanged, [](Control& sender) {
        auto* dots = dynamic_cast<PageControl*>(&sender);
        if (auto carousel = std::dynamic_pointer_cast<CarouselView>(sender.superview()); carousel && dots) {
            carousel->scrollToIndex(dots->currentPage(), true);
        }
    });
    addSubview(pageControl_);
}

CarouselView::~CarouselView() = default;

void CarouselView::setAutoScrollInterval(int seconds) {
    // Negative values become 0, which restartTimer treats as off.
    interval_ = std::max(0, seconds);
    restartTimer();
}

void CarouselView::setPageControlPosition(CarouselPageControlPosition position) {
    pageControlPosition_ = position;
    setNeedsLayout();
}

bool CarouselView::isPageControlHidden() const {
    return pageControl_->isHidden();
}

void CarouselView::setPageControlHidden(bool hidden) {
    pageControl_->setHidden(hidden);
}

void CarouselView::reloadData() {
    // The delegate is called several times below and could release the carousel, so it is held
    // until the end.
    auto keep = sharedOf(this);
    for (auto& view : imageViews_) view->removeFromSuperview();
    imageViews_.clear();
    auto d = delegate();
    // A missing delegate or a negative count gives an empty carousel.
    int count = d ? std::max(0, d->numberOfItemsInCarousel(*this)) : 0;
    for (int i = 0; i < count; ++i) {
        auto view = std::make_shared<ImageView>();
        view->setContentMode(ContentMode::ScaleAspectFill);
        view->setClipsToBounds(true);
        scroll_->addSubview(view);
        imageViews_.push_back(view);
    }
    // The page is kept where possible: page 4 with 3 items left becomes 2. With no items, the
    // inner max keeps the upper bound at 0, since clamp needs it no lower than the lower bound.
    current_ = std::clamp(current_, 0, std::max(0, count - 1));
    pageControl_->setNumberOfPages(count);
    pageControl_->setCurrentPage(current_);
    // Layout runs at once instead of being requested, so the image views have their frames when
    // the delegate is asked to load them.
    layoutSubviews();
    for (int i = 0; d && i < count; ++i) d->loadImageForItem(*this, imageViews_[std::size_t(i)], i);
    restartTimer();
}

std::shared_ptr<ImageView> CarouselView::imageViewAtIndex(int index) const {
    return index >= 0 && index < numberOfItems() ? imageViews_[std::size_t(index)] : nullptr;
}

void CarouselView::layoutSubviews() {
    Size size = bounds().size;
    scroll_->setFrame(bounds());
    for (std::size_t i = 0; i < imageViews_.size(); ++i)
        imageViews_[i]->setFrame(Rect(i * size.width, 0, size.width, size.height));
    scroll_->setContentSize({size.width * double(imageViews_.size()), size.height});
    // A change of width moves where each page starts: page 2 is at 640 for a width of 320 and at
    // 750 for 375. During a drag the offset is left to the finger.
    if (!scroll_->isDragging()) scroll_->setContentOffset({current_ * size.width, 0});
    double y =
        pageControlPosition_ == CarouselPageControlPosition::Bottom ? size.height - kPageControlHeight : 0;
    pageControl_->setFrame(Rect(0, y, size.width, kPageControlHeight));
}

void CarouselView::scrollToIndex(int index, bool animated) {
    // An index out of range is ignored, not clamped.
    if (index < 0 || index >= numberOfItems()) return;
    current_ = index;
    pageControl_->setCurrentPage(index);
    scroll_->setContentOffset({index * bounds().width(), 0}, animated);
    // The new page gets a full interval before the next tick.
    restartTimer();
}

void CarouselView::restartTimer() {
    timer_.invalidate();
    if (interval_ <= 0 || numberOfItems() < 2) return;
    // The carousel holds the timer, so a strong reference in the callback would keep it alive.
    // sharedOf needs an owning shared pointer, so this must not be called from the constructor.
    std::weak_ptr<CarouselView> weak = sharedOf(this);
    timer_ = sys::RunLoop::main().scheduleTimer(interval_, true, [weak] {
        if (auto self = weak.lock()) self->advance();
    });
}

void CarouselView::advance() {
    if (numberOfItems() < 2 || scroll_->isDragging()) return;
    // The last page wraps to the first: with 4 items, (3 + 1) % 4 = 0, and the strip scrolls back
    // across the others.
    current_ = (current_ + 1) % numberOfItems();
    pageControl_->setCurrentPage(current_);
    scroll_->setContentOffset({current_ * bounds().width(), 0}, true);
}

void CarouselView::pageSettled() {
    double width = bounds().width();
    // A zero width would divide by zero, and an empty strip would give clamp an upper bound of -1.
    if (width > 0 && numberOfItems() > 0) {
        // The nearest page wins: offset 500 at width 320 is 1.56, so page 2.
        current_ = std::clamp(int(std::lround(scroll_->contentOffset().x / width)), 0, numberOfItems() - 1);
        pageControl_->setCurrentPage(current_);
    }
    restartTimer();
}

void CarouselView::tapped() {
    auto keep = sharedOf(this);
    // A page fills the strip, so the current page stands for the tapped item.
    if (auto d = delegate(); d && numberOfItems() > 0) d->didSelectItemAtIndex(*this, current_);
}

}  // namespace kit
