#include "parts/RVBaseImageView.h"

#include "gfx/Image.h"
#include "kit/ActivityIndicatorView.h"
#include "kit/ImageViewLoading.h"
#include "kit/Layer.h"
#include "net/URL.h"

namespace ravo {

RVBaseImageView::RVBaseImageView(const kit::Rect& frame) : kit::ImageView(frame) {
    fill();
}

void RVBaseImageView::fill() {
    setContentMode(kit::ContentMode::ScaleAspectFill);
    setClipsToBounds(true);
}

void RVBaseImageView::layoutSubviews() {
    kit::ImageView::layoutSubviews();
    fill();
}

void RVBaseImageView::initLoad() {
    layer().setCornerRadius(8);
    layer().setMasksToBounds(true);
}

void RVBaseImageView::setImageWithUrlStr(const std::string& urlStr,
                                         const std::shared_ptr<const gfx::Image>&) {
    if (activity) activity->startAnimating();
    auto self = kit::sharedOf(this);
    kit::setImageWithURL(
        self, net::URL::fromString(urlStr), gfx::Image::named("defaultLoadImage.png"),
        [weak = kit::weakOf(this)](std::shared_ptr<const gfx::Image> image, const auto&, auto, const auto&) {
            auto view = weak.lock();
            if (!view || !image) return;
            if (view->activity) {
                view->activity->stopAnimating();
                view->activity->removeFromSuperview();
            }
            view->setImage(std::move(image));
        });
}

}  // namespace ravo
