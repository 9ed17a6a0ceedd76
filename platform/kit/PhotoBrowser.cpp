/*
 * Shows pictures as side-by-side pages in a paging scroll view. Setting the photos builds one
 * image view per entry; showing the browser lays it out over the key window and then jumps to the
 * current index. Whenever an index is shown, by call or by a finished swipe, the offset and label
 * are updated and loading starts for that page and its neighbours. The photos, image views and
 * load flags run in parallel, so one index serves all three.
 */
#include "kit/PhotoBrowser.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/Application.h"
#include "kit/ImageView.h"
#include "kit/ImageViewLoading.h"
#include "kit/Label.h"
#include "kit/ScrollView.h"
#include "kit/ScrollViewDelegate.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/Window.h"
#include "sys/Log.h"

namespace kit {

namespace {

constexpr double kLabelHeight = 30;
constexpr double kLabelBottomMargin = 20;

}  // namespace

// Forwards the end of a swipe to the browser. It holds a plain reference because the browser owns
// it through pager_.
class PhotoBrowser::Pager : public ScrollViewDelegate {
public:
    explicit Pager(PhotoBrowser& owner) : owner_(owner) {}
    void scrollViewDidEndDecelerating(ScrollView&) override { owner_.pageSettled(); }

private:
    PhotoBrowser& owner_;
};

PhotoBrowser::PhotoBrowser(ImageLoader& loader)
    : loader_(loader),
      pager_(std::make_shared<Pager>(*this)),
      scroll_(std::make_shared<ScrollView>()),
      indexLabel_(std::make_shared<Label>()) {
    setBackgroundColor(gfx::Color::black());
    scroll_->setPagingEnabled(true);
    scroll_->setShowsHorizontalScrollIndicator(false);
    scroll_->setShowsVerticalScrollIndicator(false);
    scroll_->setDelegate(pager_);
    addSubview(scroll_);
    indexLabel_->setTextColor(gfx::Color::whiteColor());
    indexLabel_->setFont(gfx::Font::systemFont(16));
    indexLabel_->setTextAlignment(gfx::TextAlignment::Center);
    addSubview(indexLabel_);
    // Finds the browser through the recognizer's view instead of capturing it, so the handler
    // holds no owning reference back to it. The local shared pointer also keeps the browser alive
    // while close removes it from its superview.
    addGestureRecognizer(std::make_shared<TapGestureRecognizer>([](GestureRecognizer& r) {
        if (auto browser = std::dynamic_pointer_cast<PhotoBrowser>(r.view())) browser->close();
    }));
}

PhotoBrowser::~PhotoBrowser() {
    for (auto& view : imageViews_) cancelCurrentImageLoad(*view);
}

void PhotoBrowser::setPhotos(const std::vector<std::optional<net::URL>>& photos) {
    photos_ = photos;
    build();
}

// Kept unclamped while hidden, so an index may be set before the photos it refers to.
void PhotoBrowser::setCurrentPhotoIndex(int index) {
    index_ = index;
    if (isShowing()) showIndex(index);
}

void PhotoBrowser::build() {
    // Loads for the old pages are cancelled before their views are dropped, so no stale request
    // outlives the rebuild.
    for (auto& view : imageViews_) {
        cancelCurrentImageLoad(*view);
        view->removeFromSuperview();
    }
    imageViews_.clear();
    for (std::size_t i = 0; i < photos_.size(); ++i) {
        auto view = std::make_shared<ImageView>();
        view->setContentMode(ContentMode::ScaleAspectFit);
        view->setClipsToBounds(true);
        scroll_->addSubview(view);
        imageViews_.push_back(view);
    }
    loadStarted_.assign(photos_.size(), false);
    setNeedsLayout();
}

std::shared_ptr<ImageView> PhotoBrowser::imageViewAtIndex(int index) const {
    return index >= 0 && index < int(imageViews_.size()) ? imageViews_[std::size_t(index)] : nullptr;
}

void PhotoBrowser::show() {
    auto window = Application::shared().keyWindow();
    if (photos_.empty() || !window) {
        sys::Log::system("kit: a photo browser without photos or a window shows nothing");
        return;
    }
    // The order matters: showIndex multiplies by the scroll view's width, which is known only
    // after the frame is set and layout has run.
    setFrame(window->bounds());
    window->addSubview(sharedOf(this));
    layoutIfNeeded();
    showIndex(index_);
}

void PhotoBrowser::close() {
    for (auto& view : imageViews_) cancelCurrentImageLoad(*view);
    // Cleared so that the next show requests the pictures again, including those whose loads were
    // just cancelled.
    std::fill(loadStarted_.begin(), loadStarted_.end(), false);
    removeFromSuperview();
}

void PhotoBrowser::showIndex(int index) {
    if (photos_.empty()) return;
    index_ = std::clamp(index, 0, int(photos_.size()) - 1);
    scroll_->setContentOffset({index_ * scroll_->bounds().width(), 0});
    indexLabel_->setText(std::to_string(index_ + 1) + "/" + std::to_string(photos_.size()));
    loadAround(index_);
}

void PhotoBrowser::loadAround(int index) {
    // Stays within the photos: with five of them, index 0 covers pages 0 and 1, and index 4 covers
    // pages 3 and 4.
    for (int i = std::max(0, index - 1); i <= std::min(int(photos_.size()) - 1, index + 1); ++i) {
        if (loadStarted_[std::size_t(i)]) continue;
        loadStarted_[std::size_t(i)] = true;
        const auto& photo = photos_[std::size_t(i)];
        if (photo) setImageWithURL(imageViews_[std::size_t(i)], photo, nullptr, {}, loader_);
    }
}

void PhotoBrowser::pageSettled() {
    double width = scroll_->bounds().width();
    // Rounds to the nearest page, so an offset of 640 at width 320 gives index 2. A width of zero,
    // before layout, is skipped to avoid the division.
    if (width > 0) showIndex(int(std::lround(scroll_->contentOffset().x / width)));
}

void PhotoBrowser::layoutSubviews() {
    Size size = bounds().size;
    scroll_->setFrame(bounds());
    for (std::size_t i = 0; i < imageViews_.size(); ++i) {
        imageViews_[i]->setFrame(Rect(double(i) * size.width, 0, size.width, size.height));
    }
    scroll_->setContentSize({size.width * double(imageViews_.size()), size.height});
    // The inner max keeps the upper bound at 0 when there are no photos; std::clamp requires that
    // it not fall below the lower bound.
    int shown = std::clamp(index_, 0, std::max(0, int(photos_.size()) - 1));
    // A new width moves every page, so the offset is recomputed, except during a drag, where it
    // would pull the page from under the finger.
    if (!scroll_->isDragging()) scroll_->setContentOffset({shown * size.width, 0});
    indexLabel_->setFrame(Rect(0, size.height - kLabelHeight - kLabelBottomMargin, size.width, kLabelHeight));
}

}  // namespace kit
