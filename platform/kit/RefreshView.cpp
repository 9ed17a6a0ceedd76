/*
 * Runs a pull strip from its scroll view's callbacks: scrolling switches between Normal and
 * Pulling, ending a drag while Pulling starts Refreshing, and endRefreshing goes back to Normal. A
 * state change only asks for layout; layoutSubviews then brings the label and the spinner in line
 * with the state.
 */
#include "kit/RefreshView.h"

#include "gfx/TextLayout.h"
#include "kit/ActivityIndicatorView.h"
#include "kit/Label.h"
#include "kit/ScrollView.h"

namespace kit {

namespace {

constexpr double kSpinnerGap = 10;

}  // namespace

RefreshView::RefreshView()
    : label_(std::make_shared<Label>()),
      spinner_(std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray)) {
    setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    label_->setFont(gfx::Font::systemFont(14));
    label_->setTextColor(gfx::Color::darkGray());
    label_->setTextAlignment(gfx::TextAlignment::Center);
    addSubview(label_);
    addSubview(spinner_);
}

void RefreshView::setScrollView(const std::shared_ptr<ScrollView>& scrollView) {
    bool followed = scrollView_.lock() == scrollView;
    scrollView_ = scrollView;
    if (!scrollView) {
        removeFromSuperview();
        return;
    }
    // Setting the same scroll view again must not register this observer twice. Callbacks from a
    // previous scroll view are dropped by follows().
    if (!followed) scrollView->addObserver(std::static_pointer_cast<ScrollViewObserver>(sharedOf(this)));
    scrollView->addSubview(sharedOf(this));
    place(*scrollView);
    setNeedsLayout();
}

bool RefreshView::follows(const ScrollView& scrollView) const {
    return scrollView_.lock().get() == &scrollView;
}

void RefreshView::place(const ScrollView& scrollView) {
    Rect frame = placement(scrollView);
    if (frame != this->frame()) setFrame(frame);
}

std::string RefreshView::currentText() const {
    return text(state_);
}

void RefreshView::setState(RefreshState state) {
    if (state_ == state) return;
    state_ = state;
    setNeedsLayout();
}

void RefreshView::scrollViewDidScroll(ScrollView& scrollView) {
    if (!follows(scrollView)) return;
    place(scrollView);
    if (isRefreshing() || isHidden()) return;
    // A pull of exactly 54 is not enough. A scroll callback outside a drag resets Pulling to
    // Normal, so the end of the drag has to be reported before one arrives.
    bool pulled = scrollView.isDragging() && pullDistance(scrollView) > kHeight;
    setState(pulled ? RefreshState::Pulling : RefreshState::Normal);
}

void RefreshView::scrollViewDidChangeContentSize(ScrollView& scrollView) {
    if (follows(scrollView)) place(scrollView);
}

void RefreshView::scrollViewDidEndDragging(ScrollView& scrollView) {
    if (!follows(scrollView) || state_ != RefreshState::Pulling) return;
    // Keeps this view alive while the block runs, even if the block drops the last other
    // reference.
    auto keep = sharedOf(this);
    // Set before holdOpen, because the footer's placement subtracts the strip's height from the
    // inset only while refreshing.
    setState(RefreshState::Refreshing);
    holdOpen(scrollView);
    if (auto block = beginRefreshingBlock) block(*this);
}

void RefreshView::endRefreshing() {
    if (!isRefreshing()) return;
    setState(RefreshState::Normal);
    if (auto scroll = scrollView()) {
        release(*scroll);
        place(*scroll);
    }
}

void RefreshView::layoutSubviews() {
    std::string shown = currentText();
    label_->setText(shown);
    label_->setFrame(bounds());
    if (isRefreshing()) {
        spinner_->startAnimating();
    } else {
        spinner_->stopAnimating();
    }
    spinner_->sizeToFit();
    double textWidth = gfx::TextLayout::width(shown, label_->font());
    Size size = spinner_->bounds().size;
    // Left of the centred text: in a width of 320, with text 100 wide and a spinner of 20, x is
    // 160 - 50 - 10 - 20 = 80.
    spinner_->setFrame(Rect(bounds().midX() - textWidth / 2 - kSpinnerGap - size.width,
                            (bounds().height() - size.height) / 2, size.width, size.height));
}

}  // namespace kit
