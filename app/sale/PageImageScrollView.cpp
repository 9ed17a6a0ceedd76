/*
 * Shows the images as pages of a paging scroll view and moves them by timer, finger or page
 * control. Because of the leading copy, the control's page p lies on strip page p + 1, and
 * conversions between the two keep that shift. A reload sets imageCount, lays out the strip and
 * starts the timer; the scroll callbacks then use imageCount to spot the two copies and jump,
 * unanimated, to the real page that looks the same. A drag stops the timer, and its end starts a
 * fresh interval.
 */
#include "sale/PageImageScrollView.h"

#include <cmath>

#include "foundation/ColorHelpers.h"
#include "kit/PageControl.h"
#include "kit/ScrollView.h"
#include "kit/TapGestureRecognizer.h"
#include "parts/RVBaseImageView.h"

namespace ravo {

std::shared_ptr<PageImageScrollView> PageImageScrollView::initWithImages(const std::vector<std::string>& images,
                                                                         const kit::Rect& frame, TapImage tap) {
    auto banner = std::make_shared<PageImageScrollView>(frame);
    banner->tapImage = std::move(tap);
    banner->addImageView(images);
    return banner;
}

void PageImageScrollView::addImageView(const std::vector<std::string>& images) {
    if (!images.empty()) buildStrip();
    reloadRavoPageScrollView(images);
}

void PageImageScrollView::buildStrip() {
    if (scrollView) return;
    const kit::Rect bounds = this->bounds();
    setUserInteractionEnabled(true);
    scrollView = std::make_shared<kit::ScrollView>(kit::Rect(0, 0, bounds.width(), bounds.height()));
    scrollView->setBounces(false);
    scrollView->setPagingEnabled(true);
    scrollView->setShowsHorizontalScrollIndicator(false);
    scrollView->setShowsVerticalScrollIndicator(false);
    // The banner holds the scroll view by shared_ptr, so the link back is weak; a strong one would
    // keep both alive for ever.
    scrollView->setDelegate(std::weak_ptr<kit::ScrollViewDelegate>(kit::sharedOf(this)));
    addSubview(scrollView);
    pageControll = std::make_shared<kit::PageControl>(kit::Rect(100, bounds.height() - 30, 120, 20));
    pageControll->setCurrentPageIndicatorTintColor(ColorRGBWithString("#66bb00"));
    pageControll->setPageIndicatorTintColor(gfx::Color::whiteColor());
    pageControll->setEnabled(true);
    pageControll->addTarget(kit::ControlEvent::ValueChanged, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->pageControlPageChanged();
    });
    addSubview(pageControll);
}

void PageImageScrollView::reloadRavoPageScrollView(const std::vector<std::string>& images) {
    const long count = long(images.size());
    imageCount = count;
    if (count > 0) buildStrip();
    if (scrollView) {
        // Walks a copy of the subview list, as removing a view changes the list itself. The tag
        // limits the removal to image pages.
        for (const auto& view : std::vector(scrollView->subviews())) {
            if (view->tag() == kImageTag) view->removeFromSuperview();
        }
    }
    if (count == 0) {
        // An empty list keeps a strip that is already built but stops it: no timer, no scrolling
        // and no dots, until a later reload turns them on again.
        timer.invalidate();
        if (scrollView) {
            scrollView->setScrollEnabled(false);
            scrollView->setPagingEnabled(false);
        }
        if (pageControll) {
            pageControll->setNumberOfPages(0);
            pageControll->setCurrentPage(0);
        }
    } else {
        scrollView->setScrollEnabled(true);
        scrollView->setPagingEnabled(true);
        const double width = scrollView->frame().width();
        const double height = scrollView->frame().height();
        // With 3 images the loop makes 5 pages showing images 2, 0, 1, 2, 0; a single image fills
        // all 3 of its pages.
        for (long page = 0; page < count + 2; ++page) {
            // Page 0 copies the last image and page count + 1 the first.
            const long image = page == 0 ? count - 1 : (page == count + 1 ? 0 : page - 1);
            auto view = std::make_shared<RVBaseImageView>(kit::Rect(double(page) * width, 0, width, height));
            view->setClipsToBounds(true);
            view->setTag(kImageTag);
            view->setImageWithUrlStr(images[std::size_t(image)]);
            scrollView->addSubview(view);
        }
        scrollView->setContentSize({double(count + 2) * width, height});
        scrollToPage(1, true);
        pageControll->setNumberOfPages(int(count));
        pageControll->setCurrentPage(0);
        startTimer();
    }
    if (scrollView && !tap_) {
        tap_ = std::make_shared<kit::TapGestureRecognizer>([weak = kit::weakOf(this)] {
            if (auto self = weak.lock()) self->tapImageAction();
        });
        scrollView->addGestureRecognizer(tap_);
    }
}

void PageImageScrollView::startTimer() {
    // Stopping the old timer first keeps at most one running, as reloads, drags and window changes
    // all lead here. Outside a window none is started; didMoveToWindow calls again on entry.
    timer.invalidate();
    if (imageCount == 0 || !window()) return;
    timer = sys::RunLoop::main().scheduleTimer(kInterval, true, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->scrollViewScrollToNextPage();
    });
}

void PageImageScrollView::didMoveToWindow() {
    if (window())
        startTimer();
    else
        timer.invalidate();
}

void PageImageScrollView::scrollToPage(double page, bool animated) {
    const double width = scrollView->frame().width();
    scrollView->scrollRectToVisible(kit::Rect(page * width, 0, width, scrollView->frame().height()), animated);
}

void PageImageScrollView::scrollViewScrollToNextPage() {
    if (!scrollView || !pageControll || imageCount == 0) return;
    long current = pageControll->currentPage();
    // The control's page p is strip page p + 1, so the next is p + 2. With 3 images and p = 2 that
    // is page 4, the copy of the first, and the control wraps to 0 while the strip still moves
    // forward.
    scrollToPage(double(current + 2), true);
    ++current;
    if (current == imageCount) {
        pageControll->setCurrentPage(0);
        sys::RunLoop::main().post([weak = kit::weakOf(this)] {
            auto self = weak.lock();
            if (self && self->scrollView) self->scrollToPage(double(self->imageCount + 1), true);
        });
    } else {
        pageControll->setCurrentPage(int(current));
    }
}

long PageImageScrollView::pageUnderView() const {
    const double width = scrollView->frame().width();
    if (width <= 0) return 0;
    // At width 320, offset 480 gives floor(320 / 320) + 1 = 2, and offset 479 gives 1.
    const double page = std::floor((scrollView->contentOffset().x - width / 2) / width) + 1;
    return page < 0 ? 0 : long(page);
}

void PageImageScrollView::scrollViewDidScroll(kit::ScrollView& scrolled) {
    if (&scrolled != scrollView.get() || imageCount == 0) return;
    const long page = pageUnderView();
    const double width = scrolled.frame().width();
    if (page == 0) {
        pageControll->setCurrentPage(int(imageCount - 1));
    } else if (page == imageCount + 1 && scrolled.contentOffset().x >= double(imageCount + 1) * width - 1) {
        // The jump waits until the copy of the first image is within one point of filling the
        // view; at the half-way mark it would cut the movement short.
        scrollToPage(1, false);
    }
}

void PageImageScrollView::scrollViewDidEndDecelerating(kit::ScrollView& scrolled) {
    if (&scrolled != scrollView.get() || imageCount == 0) return;
    const long page = pageUnderView();
    // Where a swipe comes to rest: with 3 images, page 0 becomes page 3 with the control on 2,
    // page 4 becomes page 1 with the control on 0, and page 2 just sets the control to 1.
    if (page == 0) {
        scrollToPage(double(imageCount), false);
        pageControll->setCurrentPage(int(imageCount - 1));
    } else if (page == imageCount + 1) {
        scrollToPage(1, false);
        pageControll->setCurrentPage(0);
    } else {
        pageControll->setCurrentPage(int(page - 1));
    }
}

void PageImageScrollView::scrollViewWillBeginDragging(kit::ScrollView&) {
    timer.invalidate();
}

void PageImageScrollView::scrollViewDidEndDragging(kit::ScrollView&, bool) {
    startTimer();
}

void PageImageScrollView::pageControlPageChanged() {
    if (!scrollView || !pageControll) return;
    scrollView->setContentOffset({double(pageControll->currentPage() + 1) * scrollView->frame().width(), 0}, false);
}

void PageImageScrollView::tapImageAction() {
    if (tapImage && pageControll) tapImage(pageControll->currentPage());
}

}  // namespace ravo
