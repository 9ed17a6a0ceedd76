#pragma once

#include <memory>
#include <string>

#include "kit/CarouselViewDelegate.h"
#include "shell/gallery/GalleryPage.h"

namespace kit {
class CarouselView;
}

namespace ravo::shell {

// A carousel of the fixture servers' pictures that moves on every 5 seconds of clock time, with
// its page control; a tap on a picture names it in a toast.
class CarouselPage : public GalleryPage, public kit::CarouselViewDelegate {
public:
    // `imagesAddress`: "http://host:port/img/".
    explicit CarouselPage(std::string imagesAddress)
        : GalleryPage("轮播"), images_(std::move(imagesAddress)) {}

    int numberOfItemsInCarousel(kit::CarouselView& carousel) override;
    void loadImageForItem(kit::CarouselView& carousel, const std::shared_ptr<kit::ImageView>& imageView,
                          int index) override;
    void didSelectItemAtIndex(kit::CarouselView& carousel, int index) override;

    static constexpr int kInterval = 5;

protected:
    void build() override;

private:
    std::string images_;
    std::shared_ptr<kit::CarouselView> carousel_;
};

}  // namespace ravo::shell
