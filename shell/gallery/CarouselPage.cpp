/*
 * Feeds a self-turning carousel with five pictures loaded by address. build() makes this page the
 * carousel's delegate, and the delegate methods supply the count, the pictures and the toast for a
 * tap.
 */
#include "shell/gallery/CarouselPage.h"

#include "gfx/Image.h"
#include "kit/CarouselView.h"
#include "kit/ImageViewLoading.h"
#include "kit/Label.h"
#include "kit/Toast.h"

namespace ravo::shell {

namespace {
constexpr int kPictures = 5;
}

void CarouselPage::build() {
    appendCaption("每 " + std::to_string(kInterval) + " 秒翻到下一张，点图片看它是第几张");
    carousel_ = std::make_shared<kit::CarouselView>();
    append(carousel_, 200);
    // A weak pointer, because the page already owns the carousel through carousel_.
    carousel_->setDelegate(std::weak_ptr<kit::CarouselViewDelegate>(kit::sharedOf(this)));
    carousel_->setAutoScrollInterval(kInterval);
    carousel_->reloadData();
}

int CarouselPage::numberOfItemsInCarousel(kit::CarouselView&) {
    return kPictures;
}

void CarouselPage::loadImageForItem(kit::CarouselView&, const std::shared_ptr<kit::ImageView>& imageView,
                                    int index) {
    // Indexes 0 to 4 become scene06.png to scene10.png.
    const std::string name = scenePictureName(index + 6);
    kit::setImageWithURL(imageView, net::URL::fromString(images_ + name),
                         gfx::Image::named("defaultLoadImage"));
}

void CarouselPage::didSelectItemAtIndex(kit::CarouselView&, int index) {
    kit::Toast::show("第 " + std::to_string(index + 1) + " 张", view());
}

}  // namespace ravo::shell
