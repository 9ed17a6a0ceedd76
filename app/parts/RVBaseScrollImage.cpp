#include "parts/RVBaseScrollImage.h"

#include "gfx/Image.h"
#include "kit/CarouselView.h"
#include "kit/ImageViewLoading.h"
#include "net/PercentEncoding.h"
#include "net/URL.h"

namespace ravo {

std::shared_ptr<RVBaseScrollImage> RVBaseScrollImage::create(const kit::Rect& frame, Addresses images,
                                                             SelectBlock select) {
    auto carousel = std::make_shared<RVBaseScrollImage>(frame);
    carousel->images = std::move(images);
    carousel->selectIndex = std::move(select);
    carousel->buildPlayer();
    return carousel;
}

void RVBaseScrollImage::awakeFromNib() {
    kit::View::awakeFromNib();
    buildPlayer();
}

void RVBaseScrollImage::buildPlayer() {
    carouselView = std::make_shared<kit::CarouselView>(kit::Rect(0, 0, frame().width(), frame().height()));
    carouselView->setDelegate(std::weak_ptr<kit::CarouselViewDelegate>(kit::sharedOf(this)));
    carouselView->setAutoScrollInterval(5);
    carouselView->setPageControlPosition(kit::CarouselPageControlPosition::Bottom);
    carouselView->setPageControlHidden(false);
    addSubview(carouselView);
}

void RVBaseScrollImage::ReloadData() {
    if (carouselView) carouselView->reloadData();
}

int RVBaseScrollImage::numberOfItemsInCarousel(kit::CarouselView&) {
    return images ? static_cast<int>(images->size()) : 0;
}

void RVBaseScrollImage::loadImageForItem(kit::CarouselView&, const std::shared_ptr<kit::ImageView>& imageView,
                                         int index) {
    if (!images || index < 0 || static_cast<std::size_t>(index) >= images->size()) return;
    const std::string escaped = net::addingPercentEscapes((*images)[static_cast<std::size_t>(index)]);
    kit::setImageWithURL(imageView, net::URL::fromString(escaped), gfx::Image::named("defaultLoadImage.png"));
}

void RVBaseScrollImage::didSelectItemAtIndex(kit::CarouselView&, int index) {
    if (selectIndex) selectIndex(index);
}

}  // namespace ravo
