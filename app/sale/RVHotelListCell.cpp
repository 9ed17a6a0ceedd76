/*
 * Shows hotels side by side on a paging scroll view and reports taps to the host. A fill removes
 * the pages and tap recognizer of the last one, sizes the pager for the new count, adds one page
 * view per hotel and installs a new recognizer. The recognizer runs the stored action through
 * tapScrollViewAction, and scrolling comes back through the delegate call to move the dots.
 */
#include "sale/RVHotelListCell.h"

#include <cmath>

#include "foundation/ColorHelpers.h"
#include "kit/PageControl.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "kit/TapGestureRecognizer.h"
#include "model/RVHotelList.h"
#include "sale/CellNib.h"
#include "sale/RVHotelListView.h"

namespace ravo {

namespace {

std::shared_ptr<RVHotelListCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<RVHotelListCell>(kit::Rect(0, 0, width, 140), RVHotelListCell::kReuseIdentifier);
    auto pager = std::make_shared<kit::ScrollView>(kit::Rect(0, 0, width, 122));
    pager->setPagingEnabled(true);
    pager->setShowsHorizontalScrollIndicator(false);
    pager->setShowsVerticalScrollIndicator(false);
    cell->contentView()->addSubview(pager);
    cell->scrollView = pager;
    // The dots start at 118 and the pager ends at 122, so they lie over its lowest 4 points and
    // must be added after it.
    auto dots = std::make_shared<kit::PageControl>(kit::Rect(0, 118, width, 20));
    cell->contentView()->addSubview(dots);
    cell->pageControl = dots;
    return cell;
}

}  // namespace

void RVHotelListCell::registerNib() {
    registerCellNib<RVHotelListCell>("RVHotelListCell", buildCell);
}

std::shared_ptr<RVHotelListCell> RVHotelListCell::create() {
    return loadCell<RVHotelListCell>("RVHotelListCell");
}

void RVHotelListCell::setDataSource(const std::vector<RVHotelList>& hotels, Block action) {
    auto pager = scrollView.lock();
    auto dots = pageControl.lock();
    if (!pager || !dots) return;
    for (const auto& page : pages_) page->removeFromSuperview();
    pages_.clear();
    // Without this, each refill would add another recognizer and a single tap would run the action
    // several times.
    if (tap_) pager->removeGestureRecognizer(tap_);

    const double width = pager->frame().width();
    const double height = pager->frame().height();
    // Three hotels on a pager 320 wide give a content width of 960.
    pager->setContentSize({double(hotels.size()) * width, height});
    dots->setNumberOfPages(int(hotels.size()));
    dots->setCurrentPage(0);
    pager->setDelegate(std::weak_ptr<kit::ScrollViewDelegate>(kit::sharedOf(this)));
    if (hotels.empty()) {
        setHidden(true);
    } else {
        dots->setCurrentPageIndicatorTintColor(ColorRGBWithString("#3ba5cc"));
        dots->setPageIndicatorTintColor(gfx::Color::lightGray());
    }
    for (std::size_t i = 0; i < hotels.size(); ++i) {
        auto page = RVHotelListView::load();
        // Page i starts i pager widths in, so with a width of 320 the third begins at 640.
        page->setFrame(kit::Rect(double(i) * width, 0, width, height - 2));
        page->setDataSource(hotels[i]);
        pager->addSubview(page);
        pages_.push_back(page);
    }
    tapScrollView = std::move(action);
    pager->setUserInteractionEnabled(true);
    // The cell owns the recognizer, so a strong capture here would keep both alive forever.
    tap_ = std::make_shared<kit::TapGestureRecognizer>([weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->tapScrollViewAction();
    });
    pager->addGestureRecognizer(tap_);
}

void RVHotelListCell::tapScrollViewAction() {
    // The host may pass an empty action, and calling an empty std::function throws.
    if (tapScrollView) tapScrollView();
}

void RVHotelListCell::scrollViewDidScroll(kit::ScrollView& scrolled) {
    auto dots = pageControl.lock();
    const long offset = long(scrolled.contentOffset().x);
    const long width = long(scrolled.frame().width());
    // This is called throughout a drag, so the dots change only when the offset is an exact
    // multiple of the width. With a width of 320, an offset of 480 is ignored and 640 selects page
    // 2, counted from 0. The width check also prevents a division by zero.
    if (!dots || width <= 0 || offset % width != 0) return;
    dots->setCurrentPage(int(offset / width));
}

}  // namespace ravo
